/*
 * Checks how UI panels are fitted into the part of the screen the device leaves free, and how
 * canvas scalers pick their match value from the aspect ratio. The fixture sets a phone screen
 * with an uneven safe area; a keeper object stores that rectangle in the game's constants, and
 * panels turn it into anchors, as fractions of the screen. Several tests then turn or resize the
 * screen under living objects and read the results again. The screen is shared state, so a test
 * that needs another one sets it before it creates its objects.
 */
#include <cmath>

#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/AspectRatioManager.h"
#include "ui/BasicUIScaler.h"
#include "ui/DeviceChange.h"
#include "ui/SafeArea.h"
#include "ui/SaveSafeArea.h"
#include "ui/UISafeAreaPositioning.h"
#include "ui/UIScaler.h"

namespace {

using namespace engine;

// A 2400 x 1080 phone that keeps 100 px on the left and 40 px at the bottom for itself.
constexpr Rect kPhoneSafe{100, 40, 2200, 1040};

class SafeAreaTest : public testing_support::EngineTest {
protected:
    SafeAreaTest() {
        Screen::Set(2400, 1080);
        Screen::SetSafeArea(kPhoneSafe);
    }
    // The object needs a RectTransform, because a SaveSafeArea without one removes itself. It is
    // returned so that a test can add a turn watcher to it or destroy it later.
    static GameObject* Keeper() {
        GameObject* go = RectTransform::Create("Keeper", nullptr)->gameObject();
        go->AddComponent<SaveSafeArea>();
        return go;
    }
    static SafeArea* Panel(bool conformX = true, bool conformY = true, bool dontConformLeft = false,
                           GameObject* excess = nullptr) {
        // Fields are set before the panel wakes, as a scene builder does.
        GameObject* go = RectTransform::Create("Panel", nullptr)->gameObject();
        go->SetActive(false);
        auto* panel = go->AddComponent<SafeArea>();
        panel->ConformX = conformX;
        panel->ConformY = conformY;
        panel->DontConformLeft = dontConformLeft;
        // The list must be filled before waking, since the panel switches these objects on or off
        // as it applies its anchors.
        if (excess) panel->_ExcessObjs.emplace_back(excess);
        go->SetActive(true);
        return panel;
    }
    // The tolerance absorbs rounding: a fraction such as 100 / 2400 has no exact float.
    static void ExpectAnchors(const SafeArea& panel, Vec2 min, Vec2 max) {
        const RectTransform& rt = *panel.Panel;
        EXPECT_NEAR(rt.anchorMin().x, min.x, 1e-5);
        EXPECT_NEAR(rt.anchorMin().y, min.y, 1e-5);
        EXPECT_NEAR(rt.anchorMax().x, max.x, 1e-5);
        EXPECT_NEAR(rt.anchorMax().y, max.y, 1e-5);
    }
};

TEST_F(SafeAreaTest, PanelsAnchorToTheStoredRectangleAxisByAxis) {
    Keeper();
    EXPECT_EQ(Nilo::Config::Constants::safeAreaFullscreen, kPhoneSafe);
    EXPECT_TRUE(SaveSafeArea::HasSafeArea());
    struct Case {
        bool conformX, conformY, dontConformLeft;
        Vec2 min, max;
        bool appliedX, appliedY;
    };
    // The safe area runs from x 100 to 100 + 2200 = 2300, which gives 0.0417 and 0.9583, and from
    // y 40 to 40 + 1040 = 1080. It touches the top edge, so the upper anchor is 1 in each row,
    // conforming or not.
    const float left = 100.0f / 2400, right = 2300.0f / 2400, bottom = 40.0f / 1080;
    // In the last row the left anchor stays at 0 while the right one still moves in, so x counts
    // as applied all the same.
    const Case cases[] = {
        {true, true, false, {left, bottom}, {right, 1}, true, true},
        {false, true, false, {0, bottom}, {1, 1}, false, true},
        {true, false, false, {left, 0}, {right, 1}, true, false},
        {false, false, false, {0, 0}, {1, 1}, false, false},
        {true, true, true, {0, bottom}, {right, 1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.conformX << c.conformY << c.dontConformLeft);
        GameObject* band = GameObject::Create("Band");
        SafeArea* panel = Panel(c.conformX, c.conformY, c.dontConformLeft, band);
        ExpectAnchors(*panel, c.min, c.max);
        EXPECT_EQ(panel->SafeAreaAppliedX(), c.appliedX);
        EXPECT_EQ(panel->SafeAreaAppliedY(), c.appliedY);
        // The band is made active, so the row that conforms on neither axis shows that the panel
        // switches it off.
        EXPECT_EQ(band->activeSelf(), c.appliedX || c.appliedY);
        EXPECT_EQ(panel->LastSafeArea, kPhoneSafe);
    }
}

TEST_F(SafeAreaTest, APanelMadeBeforeTheKeeperFitsTheDeviceSafeArea) {
    // No keeper is made here, yet the fractions must be those a panel gets from the stored
    // rectangle.
    SafeArea* panel = Panel();
    ExpectAnchors(*panel, {100.0f / 2400, 40.0f / 1080}, {2300.0f / 2400, 1});
    EXPECT_GT(panel->Panel->rect().width, 0);
}

TEST_F(SafeAreaTest, AScreenWithoutSizeLeavesTheAnchorsAlone) {
    // With no width or height, turning the safe area into fractions would be 0 / 0, which is NaN
    // and would spoil every layout below the panel.
    Screen::Set(0, 0);
    Screen::SetSafeArea({0, 0, 0, 0});
    SafeArea* panel = Panel();
    EXPECT_FALSE(std::isnan(panel->Panel->anchorMin().x));
    EXPECT_FALSE(std::isnan(panel->Panel->anchorMax().y));
    EXPECT_FALSE(SaveSafeArea::HasSafeArea());
}

TEST_F(SafeAreaTest, AKeeperOrPanelWithoutARectangleRemovesItself) {
    GameObject* keeper = GameObject::Create("NoRectKeeper");
    keeper->AddComponent<SaveSafeArea>();
    GameObject* panel = GameObject::Create("NoRectPanel");
    panel->AddComponent<SafeArea>();
    // The components get a frame to remove themselves before the search; the log must name the
    // object each one sat on.
    Step();
    EXPECT_TRUE(log.Contains("NoRectKeeper"));
    EXPECT_TRUE(log.Contains("NoRectPanel"));
    EXPECT_EQ(FindObjectOfType<SaveSafeArea>(true), nullptr);
    EXPECT_EQ(FindObjectOfType<SafeArea>(true), nullptr);
}

TEST_F(SafeAreaTest, ATurnIsSeenWithinASecondAndLyingFlatIsNot) {
    GameObject* keeper = Keeper();
    keeper->AddComponent<DeviceChange>();
    SafeArea* panel = Panel();
    // Declared before the subscription, so it is destroyed after it: the callback writes into this
    // list by reference.
    std::vector<DeviceOrientation> turns;
    Subscription seen =
        DeviceChange::OnOrientationChange.Subscribe([&](DeviceOrientation o) { turns.push_back(o); });
    Step();

    // A device lying flat does not tell which way the picture should face. Two seconds is well
    // past the delay within which a real turn is reported below, so an empty list means the change
    // was ignored and not merely late.
    Screen::SetOrientation(DeviceOrientation::FaceUp);
    StepSeconds(2);
    EXPECT_TRUE(turns.empty());

    // Turned the other way round: the cut-out is now on the right.
    Screen::SetOrientation(DeviceOrientation::LandscapeRight);
    // Changed before any time passes, so the refresh that the turn sets off reads the new
    // rectangle: x from 0 to 2300 of 2400.
    Screen::SetSafeArea({0, 40, 2300, 1040});
    StepSeconds(1.05);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0], DeviceOrientation::LandscapeRight);
    EXPECT_TRUE(log.Contains("Orientation changed to: AutoRotation"));
    ExpectAnchors(*panel, {0, 40.0f / 1080}, {2300.0f / 2400, 1});

    // A later watcher still watches when the first one is gone; the gone keeper hears nothing.
    DestroyImmediate(keeper);
    GameObject::Create("Watcher")->AddComponent<DeviceChange>();
    Step();
    Screen::SetOrientation(DeviceOrientation::LandscapeLeft);
    StepSeconds(1.05);
    // The first turn is still in the list, so 2 means exactly one new report.
    EXPECT_EQ(turns.size(), 2u);
}

TEST_F(SafeAreaTest, AResizedWindowRefreshesTheKeeperThePanelsAndTheScalers) {
    // Drops the fixture's phone safe area, so that the safe area is the whole window and follows
    // its size.
    Screen::Reset();
    Screen::Set(1280, 720);
    auto* manager = GameObject::Create("Aspect")->AddComponent<Nilo::AspectRatioManager>();
    manager->defaultAspectRatioSettings.Sixteen9 = 0.25f;
    manager->defaultAspectRatioSettings.Four3 = 0.75f;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Nilo::UIScaler>()->useDefaultSettings = true;
    Keeper();
    SafeArea* panel = Panel();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.25f);

    // 1280 x 720 is 16:9 and took 0.25; 1000 / 750 = 1.33 is 4:3 and takes 0.75. No frame is
    // stepped afterwards, so the keeper, the panel and the scaler must all have been refreshed by
    // the time Set returns.
    Screen::Set(1000, 750);
    EXPECT_EQ(Nilo::Config::Constants::safeAreaFullscreen, Rect(0, 0, 1000, 750));
    ExpectAnchors(*panel, {0, 0}, {1, 1});
    EXPECT_FALSE(panel->SafeAreaAppliedX());
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.75f);
}

TEST_F(SafeAreaTest, ElementsMoveOnlyOnTheAxesTheirPanelWasNarrowedOn) {
    Keeper();
    // Narrowed on x only: both new values are switched on, but x goes from 10 to 90 while y keeps
    // its 20.
    SafeArea* panel = Panel(true, false);
    auto* rt = RectTransform::Create("Button", panel->gameObject());
    rt->SetAnchoredPosition({10, 20});
    auto* nudge = rt->gameObject()->AddComponent<UISafeAreaPositioning>();
    nudge->newXActive = nudge->newYActive = true;
    nudge->newX = 90;
    nudge->newY = 70;
    Step();
    EXPECT_EQ(rt->anchoredPosition(), Vec2(90, 20));
}

TEST_F(SafeAreaTest, ABasicScalerAppliesWhenEnabledAndDoesNotFollowTheState) {
    Screen::Set(1920, 1080);
    auto registry = GameObject::Create("Hub")->AddComponent<Nilo::ReferenceHolder>();
    auto* manager = GameObject::Create("Aspect")->AddComponent<Nilo::AspectRatioManager>();
    // Entry 0 serves the state the registry starts in, entry 1 the GameSelector state set below.
    manager->gameStatesAspectRatio.resize(2);
    manager->gameStatesAspectRatio[0].Sixteen9 = 0.1f;
    manager->gameStatesAspectRatio[1].Sixteen9 = 0.9f;
    GameObject* canvas = GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Nilo::BasicUIScaler>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.1f);
    registry->SetGameState(Nilo::Enums::GameState::GameSelector);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.1f);
    // Switching the canvas off and on enables the scaler again, and only then does it take the new
    // state's 0.9.
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.9f);
}

}  // namespace
