/*
 * Drives small interface components through the lives of their objects: enabling, disabling,
 * frames going by and removal. The fixture gives each test new profiles, a canvas and a loose
 * panel that a test attaches if it needs one. Where a component reads its fields on waking, its
 * object is kept inactive until they are set, then switched on and stepped. Values such as the
 * screen's bottom edge, the language, the border callback and the profiles are static, so a test
 * sets the ones it depends on before it steps. Removal is watched through Ref handles or searches,
 * after a step where it is deferred.
 */
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Config.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFixture.h"
#include "platform/system/DateTime.h"
#include "player/GameLevelController.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "ui/ActiveLevelText.h"
#include "ui/BelowScreenEvent.h"
#include "ui/Border.h"
#include "ui/DestroyOnDisable.h"
#include "ui/DestroyOnInvisible.h"
#include "ui/DisplayLocalTime.h"
#include "ui/EnableAllChildren.h"
#include "ui/FreeCurrency.h"
#include "ui/InvokeActionOnEnable.h"
#include "ui/TutorialTag.h"

namespace {

using namespace engine;
using Nilo::Enums::MainGames;

class SmallComponentsTest : public ui_test::UiFixture {
protected:
    // Replaces the static profiles, so nothing set on them by an earlier test carries over.
    SmallComponentsTest() {
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        Nilo::App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
        canvas = MakeCanvas("Canvas");
    }
    // Builds a tutorial whose object stays inactive until its factory and optional overlay are
    // set, so the component wakes with its fields filled. The overlay is made under the panel, so
    // the panel should already be on the canvas.
    TutorialTag* Tutorial(bool withOverlay) {
        GameObject* go = GameObject::Create("Tutorial");
        go->SetActive(false);
        auto* tutorial = go->AddComponent<TutorialTag>();
        // Stands in for the tag's prefab: a 300 by 120 rectangle with a text child, handed over
        // inactive. Open has to switch it on and write the message into the text.
        tutorial->_TutorialTag = [](GameObject* parent) {
            auto* tag = MakeRect("Tag", parent, {}, {300, 120});
            MakeRect("Label", tag->gameObject(), {}, {280, 100})->gameObject()->AddComponent<Text>();
            tag->gameObject()->SetActive(false);
            return tag->gameObject();
        };
        if (withOverlay) {
            auto* overlay = MakeRect("Overlay", panel->gameObject(), {}, {1280, 720});
            overlay->gameObject()->SetActive(false);
            tutorial->_Overlay = overlay;
        }
        go->SetActive(true);
        return tutorial;
    }

    Canvas* canvas;
    // Initialised before the constructor body runs, when the canvas pointer is not yet set, hence
    // the null parent. Tests that need it on screen attach it to the canvas themselves.
    RectTransform* panel = MakeRect("Panel", nullptr, {}, {1280, 720});
};

TEST_F(SmallComponentsTest, ATutorialTagSitsOnThePlayersHandSideThenMovesBesideItsTarget) {
    panel->SetParent(canvas->gameObject());
    MakeRect("Other", panel->gameObject(), {0, 200}, {50, 50});
    auto* target = MakeRect("Hint", panel->gameObject(), {100, -50}, {120, 120});
    // Both hands run in one test, so each pass has to clear away its own tutorial before the next
    // starts.
    for (bool rightHanded : {true, false}) {
        SCOPED_TRACE(rightHanded);
        Nilo::App::m_PlayerLocalProfile->SetRightHanded(rightHanded);
        TutorialTag* tutorial = Tutorial(true);
        tutorial->Open(*target, "Tap the hint");
        GameObject* tag = tutorial->g.get();
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->activeSelf());
        EXPECT_EQ(tag->parent(), target->gameObject());
        // Measured from the target, because at this point the tag is still its child. A
        // right-handed player gets the tag to the left, a left-handed one to the right.
        const float x = rightHanded ? -125 : 232.88f;
        EXPECT_EQ(RectTransform::Of(tag)->anchoredPosition(), Vec2(x, 0));
        EXPECT_EQ(tag->GetComponentInChildren<Text>()->text(), "Tap the hint");
        // A tag wider than the gap stands beside the button, not over it.
        EXPECT_FALSE(RectTransform::Of(tag)->WorldRect().Overlaps(target->WorldRect()));
        EXPECT_TRUE(tutorial->_Overlay->gameObject()->activeSelf());
        // Kept because the tag is about to change parents: its anchored position will then be
        // relative to something else, and only the world position can show that it did not jump.
        const Vec3 world = tag->transform.position();

        StepSeconds(0.2);
        EXPECT_EQ(tag->parent(), panel->gameObject());
        // The panel's children must end up with the overlay first, the tag last and the other
        // elements, the target among them, in between.
        EXPECT_EQ(tag->GetSiblingIndex(), panel->gameObject()->childCount() - 1);
        EXPECT_EQ(tutorial->_Overlay->gameObject()->GetSiblingIndex(), 0);
        EXPECT_NEAR(tag->transform.position().x, world.x, 0.01f);
        EXPECT_NEAR(tag->transform.position().y, world.y, 0.01f);
        // Closed twice on purpose: the second call finds no open tag and must do no harm.
        tutorial->Close();
        tutorial->Close();
        // The tag's removal is checked after a frame has passed, not straight after Close.
        Step();
        EXPECT_FALSE(tutorial->_Overlay->gameObject()->activeSelf());
        EXPECT_EQ(FindObjectOfType<Text>(true), nullptr);
        DestroyImmediate(tutorial->gameObject());
    }
}

TEST_F(SmallComponentsTest, ATagClosedOrReplacedBeforeItMovesLeavesNothingBehind) {
    panel->SetParent(canvas->gameObject());
    auto* target = MakeRect("Hint", panel->gameObject(), {}, {120, 120});
    TutorialTag* tutorial = Tutorial(false);
    tutorial->Open(*target, "first");
    tutorial->Open(*target, "second");
    // Short of the 0.2 seconds by which the test above expects the move to the panel, so the
    // second tag is caught while it still waits on the target.
    StepSeconds(0.05);
    EXPECT_EQ(FindObjectsOfType<Text>(true).size(), 1u) << "the first tag was closed";
    tutorial->Close();
    // Runs past the moment of the move, so a move still pending from either Open would show up as
    // a stray tag or an error.
    StepSeconds(0.3);
    EXPECT_EQ(FindObjectOfType<Text>(true), nullptr);
    EXPECT_EQ(target->gameObject()->childCount(), 0);

    tutorial->Open(*target, "third");
    tutorial->gameObject()->SetActive(false);  // hidden: the tag goes too
    StepSeconds(0.3);
    EXPECT_EQ(FindObjectOfType<Text>(true), nullptr);
}

TEST_F(SmallComponentsTest, AFreeCurrencyPanelHidesItselfOnceItsLastChildIs) {
    GameObject* free = GameObject::Create("Free");
    GameObject* a = GameObject::Create("Clovers", free);
    GameObject* b = GameObject::Create("Notes", free);
    free->AddComponent<FreeCurrency>();
    b->SetActive(false);
    // One child is still active, so the panel must stay although more than a second goes by.
    StepSeconds(1.2);
    EXPECT_TRUE(free->activeSelf());
    a->SetActive(false);
    // The panel need not react in the very frame its last child is hidden, but it must within 1.05
    // seconds.
    StepSeconds(1.05);
    EXPECT_FALSE(free->activeSelf());
}

TEST_F(SmallComponentsTest, BelowTheScreenTheEventFiresOnceOrEveryFrame) {
    for (bool once : {true, false}) {
        GameObject* go = GameObject::Create("Platform");
        go->transform.localPosition = {0, -3, 0};
        go->SetActive(false);
        auto* below = go->AddComponent<BelowScreenEvent>();
        // Set before the object is switched on, like the offset and the action, so that the
        // component starts with all three.
        below->_DoOnlyOnce = once;
        below->_Offset = 1;
        int fired = 0;
        below->_Action = [&] { ++fired; };
        go->SetActive(true);
        // A static value: the second pass would begin with the -1.5 left by the first if it were
        // not set again before a frame runs.
        Nilo::Config::Screen::worldYBottom = -2.5f;  // above -3 but not above -3 + 1
        StepFrames(3);
        EXPECT_EQ(fired, 0);
        // With the offset the object counts as being at -3 + 1 = -2, which is now below the edge
        // at -1.5. Over three frames that gives one call in the once mode and three in the other.
        Nilo::Config::Screen::worldYBottom = -1.5f;
        StepFrames(3);
        EXPECT_EQ(fired, once ? 1 : 3) << once;
        // The flag is raised in both modes; only the once mode lets it hold back further calls.
        EXPECT_TRUE(below->actioned);
        DestroyImmediate(go);
    }
}

TEST_F(SmallComponentsTest, ALevelLabelShowsTheNextLevelOrThatThereIsNoneLeft) {
    // The label's text is compared word for word, so the language has to be fixed first.
    Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
    // The stored level is the last one done, and the label offers the one after it: 12 gives 13.
    Nilo::GameLevelController::SetLevel(MainGames::WordSearch, 12);
    auto* label = MakeRect("Label", canvas->gameObject(), {}, {400, 80})->gameObject();
    label->SetActive(false);
    auto* text = label->AddComponent<Text>();
    auto* level = label->AddComponent<ActiveLevelText>();
    level->_Game = MainGames::WordSearch;
    label->SetActive(true);
    EXPECT_EQ(text->text(), "Play Level 13");

    // Switched off and on around the change, because the label is expected to read the level anew
    // when it is enabled.
    label->SetActive(false);
    Nilo::GameLevelController::SetLevel(MainGames::WordSearch,
                                        Nilo::GameLevelController::GetMaxLevel(MainGames::WordSearch));
    label->SetActive(true);
    EXPECT_EQ(text->text(), "No new levels yet. Check back soon!");
}

TEST_F(SmallComponentsTest, ASpriteThatLeavesTheViewIsRemoved) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    GameObject* cloud = GameObject::Create("Cloud");
    cloud->AddComponent<SpriteRenderer>()->sprite = Sprite::Make("cloud", {100, 100});
    cloud->AddComponent<DestroyOnInvisible>();
    // Turns false once the object is destroyed, so it can be tested where a plain pointer would
    // dangle.
    Ref<GameObject> alive(cloud);
    StepFrames(3);
    EXPECT_TRUE(alive);
    // Far outside the camera's view. The three frames before had the sprite in view, so this is a
    // real change from visible to invisible.
    cloud->transform.localPosition = {50, 0, 0};
    StepFrames(2);
    EXPECT_FALSE(alive);
}

TEST_F(SmallComponentsTest, TheBorderSaysOnceWhenItsEdgeComesOnScreen) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    GameObject* top = GameObject::Create("Top");
    top->transform.localPosition = {0, 20, 0};
    top->AddComponent<SpriteRenderer>()->sprite = Sprite::Make("edge", {100, 100});
    top->AddComponent<Border>();
    int seen = 0;
    // A static callback that captures a local by reference, so it must not outlive the test. The
    // last check confirms that the border cleared it after calling.
    Border::_BecameVisible = [&] { ++seen; };
    StepFrames(2);
    EXPECT_EQ(seen, 0);
    // Its edge points were taken when it started: the camera comes to them.
    cameraObject->transform.localPosition = {0, 16, -10};
    StepFrames(2);
    EXPECT_EQ(seen, 1);
    // Only the component goes: its object is still there to be asked.
    EXPECT_EQ(top->GetComponent<Border>(), nullptr);
    EXPECT_FALSE(Border::_BecameVisible);
}

TEST_F(SmallComponentsTest, ShowNoticesAndRemovalFollowTheObjectsLife) {
    GameObject* parent = GameObject::Create("Panel");
    parent->SetActive(false);
    GameObject* a = GameObject::Create("A", parent);
    GameObject* b = GameObject::Create("B", parent);
    a->SetActive(false);
    b->SetActive(false);
    parent->AddComponent<EnableAllChildren>();
    int enabled = 0;
    parent->AddComponent<InvokeActionOnEnable>()->SetOnEnableAction([&] { ++enabled; });
    // One activation has to reach both components: the children's own flags are raised and the
    // action runs exactly once.
    parent->SetActive(true);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_EQ(enabled, 1);

    b->AddComponent<DestroyOnDisable>();
    Ref<GameObject> gone(b);
    b->SetActive(false);
    // Removal takes effect as the frame ends, so one step is needed before the handle reads as
    // empty.
    Step();
    EXPECT_FALSE(gone);
}

TEST(DisplayLocalTimeTest, TheClockReadsInTwelveHours) {
    struct Case {
        int hour, minute;
        const char* shown;
    };
    // The edges of the twelve-hour clock: hour 0 reads as 12 AM, noon as 12 PM, and 23 as 23 - 12
    // = 11 PM. Minute 5 is padded to 05, while hour 9 gets no leading zero.
    const Case cases[] = {{0, 5, "12:05 AM"}, {9, 41, "9:41 AM"}, {12, 0, "12:00 PM"}, {23, 59, "11:59 PM"}};
    for (const Case& c : cases)
        EXPECT_EQ(DisplayLocalTime::Format(DateTime(2026, 5, 1, c.hour, c.minute)), c.shown);
}

}  // namespace
