/*
 * Feeds pointer input to UI objects, either straight through the host or through the UI driver,
 * and checks which handlers run and in what order. A journal component writes down the raw events
 * for the drag test, while the other tests count clicks on buttons. A press, a move and a release
 * sent through the host are each followed by a step, so that they fall in separate frames and the
 * state between them can be seen. The last tests deal with the life of listeners: removal during a
 * call, copies of a button, and owners that are destroyed.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ScrollRect.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

// Notes every pointer event it gets, with the delta where there is one.
class PointerJournal final : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    // The list is borrowed, not owned: it has to live as long as the component can still get
    // events.
    explicit PointerJournal(std::vector<std::string>* lines) : lines_(lines) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    // Begin and drag carry the delta because the test must tell movement since the last frame from
    // movement since the press.
    void OnBeginDrag(PointerEventData& e) override { Note("begin " + Delta(e)); }
    void OnDrag(PointerEventData& e) override { Note("drag " + Delta(e)); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    // Casts to int to get short text such as "14,5"; a fraction would be cut off towards zero, so
    // the test moves by whole pixels.
    static std::string Delta(const PointerEventData& e) {
        return std::to_string(static_cast<int>(e.delta.x)) + "," +
               std::to_string(static_cast<int>(e.delta.y));
    }
    // Puts the object's name in front, giving lines such as "Pad down".
    void Note(const std::string& what) { lines_->push_back(name() + " " + what); }
    std::vector<std::string>* lines_;
};

class EventSystemTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<std::string> lines;
    testing_support::UiDriver ui{host()};
};

TEST_F(EventSystemTest, DragPastTheThresholdSendsBeginDragEndWithDeltas) {
    auto* pad = MakeImage("Pad", canvas->gameObject(), {}, {400, 400});
    pad->gameObject()->AddComponent<PointerJournal>(&lines);
    EventSystem::Get().SetDragThreshold(10);

    host().PointerDown({640, 360});
    Step();
    host().PointerMove({646, 360});  // under the threshold: no drag yet
    Step();
    // Now 20 pixels right of the press and 5 above it, past the threshold of 10. The delta is
    // counted from the previous position, 660 - 646 = 14, not from the press.
    host().PointerMove({660, 365});
    Step();
    host().PointerMove({670, 365});
    Step();
    host().PointerUp({670, 365});
    Step();
    // The frame that crosses the threshold sends both begin and drag, with the same delta. The
    // click still comes, between up and end, because the pad handles both the press and the drag.
    EXPECT_EQ(lines, (std::vector<std::string>{"Pad enter", "Pad down", "Pad begin 14,5", "Pad drag 14,5",
                                               "Pad drag 10,0", "Pad up", "Pad click", "Pad end"}));
}

TEST_F(EventSystemTest, AnEventGoesToTheNearestHandlerAndADragToAParentCancelsTheClick) {
    auto* list = MakeImage("List", canvas->gameObject(), {}, {400, 400});
    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    // Content 1000 high in a view 400 high leaves room to scroll, without which the drag below
    // could not move it.
    auto* content = MakeRect("Content", list->gameObject(), {}, {400, 1000});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    auto* item = MakeImage("Item", content->gameObject(), {}, {100, 100});
    MakeImage("Icon", item->gameObject(), {}, {20, 20});  // no handler: the item's button gets it
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ASSERT_TRUE(ui.Tap("Canvas/List/Content/Item/Icon"));
    EXPECT_EQ(clicks, 1);

    // Read after the tap, so that only the drag counts in the comparison.
    Vec2 before = content->anchoredPosition();
    ASSERT_TRUE(ui.Drag("Canvas/List/Content/Item/Icon", {0, 80}));
    EXPECT_EQ(clicks, 1) << "the scroll view took the drag, so the press is no click";
    EXPECT_GT(content->anchoredPosition().y, before.y);
}

TEST_F(EventSystemTest, ButtonPressedThroughTheHostRunsItsListenerOnce) {
    auto* image = MakeImage("Play", canvas->gameObject(), {200, -100}, {120, 60});
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetPressedScale(0.9f);
    int clicks = 0, selfRemoving = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Declared before the listener because the lambda captures it by reference: the id is known
    // only once AddListener has returned, and the lambda reads it when the click comes.
    UiEvent<>::ListenerId once = 0;
    once = button->onClick.AddListener([&] {
        ++selfRemoving;
        button->onClick.RemoveListener(once);
    });

    // Press and release are sent apart, instead of with Tap, so that the pressed look can be
    // checked between them.
    host().PointerDown(ui.ScreenPoint("Canvas/Play"));
    Step();
    EXPECT_FLOAT_EQ(image->transform().localScale.x, 0.9f) << "pressed feedback";
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    host().PointerUp(ui.ScreenPoint("Canvas/Play"));
    Step();
    EXPECT_FLOAT_EQ(image->transform().localScale.x, 1.0f);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(ui.Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 2);
    // The second tap no longer reaches the listener that removed itself during the first, while
    // the plain one counted both.
    EXPECT_EQ(selfRemoving, 1);

    // A copy keeps the button's settings but none of its listeners.
    GameObject* copy = Instantiate(image->gameObject(), canvas->gameObject());
    copy->name = "Copy";
    RectTransform::Of(copy)->SetAnchoredPosition({-300, 0});
    // Calls the copy directly, without a pointer; the original's counter has to stay at 2.
    copy->GetComponent<Button>()->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_FLOAT_EQ(copy->GetComponent<Button>()->pressedScale(), 0.9f);

    // Not interactable through a canvas group: no click, and the disabled tint shows.
    image->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    // Tap gives true here although no click follows, so its result alone does not show that a
    // button reacted.
    ASSERT_TRUE(ui.Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(image->tint(), button->colors().disabled);
}

TEST_F(EventSystemTest, ListenersBoundToAnOwnerStopWithIt) {
    auto* button =
        MakeImage("Play", canvas->gameObject(), {}, {120, 60})->gameObject()->AddComponent<Button>();
    auto* owner = GameObject::Create("Owner");
    int clicks = 0;
    button->onClick.AddListener(*owner, [&] { ++clicks; });
    button->Press();
    // Destroyed at once rather than at the end of a frame, because the next press follows without
    // a step.
    DestroyImmediate(owner);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
