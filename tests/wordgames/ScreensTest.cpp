/*
 * Builds screens and list items on a bare canvas and checks what the player would see or what is
 * logged. Transitions are sampled half-way and after their end, through the screen's position and
 * its CanvasGroup. The remaining tests cover switching without animation, the price labels of the
 * game screen, and list items with and without a click handler or a button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/UiBuild.h"
#include "wordgames/Screens.h"

namespace {

using engine::CanvasGroup;
using engine::RectTransform;
using Vesko::Screen;

class ScreensTest : public testing_support::EngineTest {
protected:
    ScreensTest() {
        canvas = RectTransform::Create("Canvas", nullptr);
        canvas->gameObject()->AddComponent<engine::Canvas>();
        canvas->SetSizeDelta({1920, 1080});
    }
    template <typename T>
    T* Make(const char* name) {
        auto* rect = RectTransform::Create(name, canvas->gameObject());
        // The width of 600 is what the swipe cases measure against: a screen leaves by 600 and is
        // at 300 half-way. The canvas is wider, so the distance is the screen's own width.
        rect->SetSizeDelta({600, 400});
        return rect->gameObject()->AddComponent<T>();
    }
    RectTransform* canvas = nullptr;
};

struct TransitionCase {
    const char* name;
    bool show;
    bool back;
    Screen::TransitionType type;
    // Half-way and at the end: the screen's x and its alpha.
    float midX, midAlpha, endX, endAlpha;
    bool endInteractable;
};

class ScreenTransitionTest : public ScreensTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(ScreenTransitionTest, MovesOrFadesAcrossItsDuration) {
    const TransitionCase& c = GetParam();
    auto* screen = Make<Screen>("Screen");
    Screen::Transition& transition = c.show ? screen->showTransition : screen->hideTransition;
    transition.animate = true;
    transition.type = c.type;
    transition.duration = 1;
    int started = 0;
    transition.onTransitionStarted.AddListener([&] { ++started; });
    // A screen has to be hidden before it can be shown. This runs the hide transition, while the
    // listener sits on the show transition, so the count still ends at 1.
    if (c.show) screen->Hide(false, true);
    c.show ? screen->Show(c.back, false) : screen->Hide(c.back, false);
    EXPECT_EQ(started, 1);
    auto* rect = RectTransform::Of(screen->gameObject());
    auto* group = screen->gameObject()->GetComponent<CanvasGroup>();
    // Make() adds no CanvasGroup, so the screen must have supplied one itself by now.
    ASSERT_TRUE(group);
    StepSeconds(0.5);
    EXPECT_NEAR(rect->anchoredPosition().x, c.midX, 20);
    EXPECT_NEAR(group->alpha(), c.midAlpha, 0.05f);
    // 0.5 + 0.7 = 1.2 seconds, past the duration of 1. The end values are therefore exact, while
    // the half-way ones need a tolerance for the frame they fall on.
    StepSeconds(0.7);
    EXPECT_NEAR(rect->anchoredPosition().x, c.endX, 0.01f);
    EXPECT_NEAR(group->alpha(), c.endAlpha, 0.01f);
    EXPECT_EQ(group->interactable(), c.endInteractable);
    EXPECT_EQ(group->blocksRaycasts(), c.endInteractable);
}

using Type = Screen::TransitionType;
// Going back mirrors the side: a forward screen enters from +600 and leaves to -600, a back one
// the reverse. A swipe keeps alpha at 1 on the way, and one that leaves drops to 0 at the end.
INSTANTIATE_TEST_SUITE_P(
    Transitions, ScreenTransitionTest,
    ::testing::Values(TransitionCase{"FadeIn", true, false, Type::Fade, 0, 0.5f, 0, 1, true},
                      TransitionCase{"FadeOut", false, false, Type::Fade, 0, 0.5f, 0, 0, false},
                      TransitionCase{"InFromTheRight", true, false, Type::Swipe, 300, 1, 0, 1, true},
                      TransitionCase{"BackFromTheLeft", true, true, Type::Swipe, -300, 1, 0, 1, true},
                      TransitionCase{"OutToTheLeft", false, false, Type::Swipe, -300, 1, -600, 0, false},
                      TransitionCase{"BackOutToTheRight", false, true, Type::Swipe, 300, 1, 600, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, WithoutAnimationOrImmediatelyTheScreenIsAtOnceShownOrHidden) {
    auto* screen = Make<Screen>("Screen");
    screen->Hide(false, false);
    auto* group = screen->gameObject()->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FALSE(group->blocksRaycasts());
    screen->Show(false, false);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_TRUE(group->interactable());

    screen->hideTransition.animate = true;
    screen->hideTransition.duration = 1;
    // The second argument overrides the one-second animation set just above; no frame is stepped
    // before the check.
    screen->Hide(false, true);
    EXPECT_FALSE(screen->IsVisible()) << "an immediate hide is over at once";
}

TEST_F(ScreensTest, GameScreenPricesItsTwoHelps) {
    auto* screen = Make<Vesko::GameScreen>("GameScreen");
    auto* first = Nilo::UiBuild::Label(screen->gameObject(), "First", "", 30, {}, {100, 50});
    auto* second = Nilo::UiBuild::Label(screen->gameObject(), "Second", "", 30, {}, {100, 50});
    screen->firstCostText = first;
    screen->secondCostText = second;
    screen->Initialize();
    EXPECT_EQ(first->text(), "x10");
    EXPECT_EQ(second->text(), "x10");
}

TEST_F(ScreensTest, AListItemTellsItsIndexAndDataOrLogsWhatIsMissing) {
    auto* item = Make<Vesko::HighlightLetterButton>("Letter");
    item->gameObject()->AddComponent<engine::Image>();
    auto* button = item->gameObject()->AddComponent<engine::Button>();
    item->letterText = Nilo::UiBuild::Label(item->gameObject(), "Text", "", 30, {}, {100, 50});
    item->Setup('q');
    EXPECT_EQ(item->letterText->text(), "q");
    // The button was added after the item, so a frame is run before the click to let the item hook
    // up to it.
    Step();
    button->onClick.Invoke();
    EXPECT_TRUE(log.Contains("[ClickableListItem] OnListItemClicked has not been set on object Letter",
                             engine::LogLevel::Error));

    std::vector<std::pair<int, std::string>> clicks;
    item->Index = 4;
    // The explicit std::string matters: a bare literal would be stored in the std::any as a const
    // char*, and the any_cast in the handler would throw.
    item->Data = std::string("quail");
    item->OnListItemClicked = [&](int index, const std::any& data) {
        clicks.emplace_back(index, std::any_cast<std::string>(data));
    };
    button->onClick.Invoke();
    // A single entry also shows that the click made before the handler was set is not delivered
    // later.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, std::string>>{{4, "quail"}}));

    Make<Vesko::ClickableListItem>("Plain");
    Step();
    EXPECT_TRUE(log.Contains("Plain has no button", engine::LogLevel::Error));
}

}  // namespace
