/*
 * Drives the tabs, toggles, scroll views, buttons and click sounds through simulated pointer input
 * and stepped time, and reads the outcome from the components, the log and recorded sounds or
 * events. The fixture gives each test a fresh player profile and one canvas; View() adds a
 * horizontal scroll view whose sizes the expected positions are worked out from. Components that
 * read their fields on activation are added to a hidden object, filled in and only then shown.
 * Some state is static, such as the profile, the service doors and the count of running scrolls,
 * so it reaches beyond a single object.
 */
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UiFixture.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeAttribution.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Files.h"
#include "player/PlayerProfile.h"
#include "support/UiDriver.h"
#include "ui/AnimateButton.h"
#include "ui/ButtonClickSound.h"
#include "ui/ButtonSpam.h"
#include "ui/ButtonVisuals.h"
#include "ui/CustomToggle.h"
#include "ui/ScrollToItem.h"
#include "ui/ScrollviewExtensions.h"
#include "ui/SoundRecorder.h"
#include "ui/TabController.h"
#include "ui/ToggleManager.h"

namespace {

using namespace engine;
using Nilo::Enums::SoundEffects;

constexpr const char* kClickTable = R"({"ButtonClick": {"clip": "sounds/click", "volume": 0.8}})";

class ControlsTest : public ui_test::UiFixture {
protected:
    ControlsTest() {
        // The profile is a static of App, and one test resets it, so it is made anew here for each
        // test.
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        canvas = MakeCanvas("Canvas");
    }
    // A 400 x 200 view in the middle of the screen over a content of the given width.
    ScrollRect* View(const std::string& name, float contentWidth, int items = 0) {
        // Items are 200 apart and the first centre lies 100 from the left edge: with a width of
        // 1200, item 1 is at 300 and item 4 at 900. Without inertia the content stays where it is
        // put, so positions can be compared right after they are set.
        auto* view = MakeImage(name, canvas->gameObject(), {}, {400, 200});
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        auto* content = MakeRect("Content", view->gameObject(), {}, {contentWidth, 200});
        scroll->SetContent(content);
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        for (int i = 0; i < items; ++i)
            MakeImage("Item" + std::to_string(i), content->gameObject(),
                      {-contentWidth / 2 + 100 + 200.0f * static_cast<float>(i), 0}, {180, 180});
        return scroll;
    }

    Canvas* canvas;
    // Built after the base class and before the constructor body, so host() is ready but the
    // canvas does not exist yet.
    testing_support::UiDriver ui{host()};
};

// ---- tabs ----

TEST_F(ControlsTest, EachFormOfChangeTabDecidesOnSoundAndNotice) {
    testing_support::SoundStage sound(kClickTable, {"sounds/click"});
    struct Case {
        int form;  // arguments given
        bool doButtonClick, doAnalytic;
        bool sounds, notices;
    };
    // The one-argument form is silent but gives notice. The second argument decides on the sound
    // alone, and the notice is still given. Only the third argument can hold the notice back.
    const Case cases[] = {
        {1, false, false, false, true}, {2, true, false, true, true}, {2, false, false, false, true},
        {3, true, false, true, false},  {3, true, true, true, true},  {3, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << c.doButtonClick << c.doAnalytic);
        GameObject* bar = GameObject::Create("Tabs");
        auto* tabs = bar->AddComponent<TabController>();
        std::vector<int> changed;
        tabs->TabChanged = [&](int i) { changed.push_back(i); };
        // The stage is shared by all cases, so the sounds of the previous case have to go before
        // this one is counted.
        sound.shots->clear();
        for (int to : {1, 1}) {  // the second change is to the tab already shown: nothing at all
            if (c.form == 1) tabs->ChangeTab(to);
            if (c.form == 2) tabs->ChangeTab(to, c.doButtonClick);
            if (c.form == 3) tabs->ChangeTab(to, c.doButtonClick, c.doAnalytic);
        }
        EXPECT_EQ(sound.Played("sounds/click"), c.sounds ? 1 : 0);
        EXPECT_EQ(changed, c.notices ? std::vector<int>{1} : std::vector<int>{});
        DestroyImmediate(bar);
    }
}

TEST_F(ControlsTest, TabsSwapPanelsPicturesAndTheMarker) {
    GameObject* bar = GameObject::Create("Bar");
    // Kept hidden until the tabs, panels, sprites and marker are in place, so the controller finds
    // them all when it is activated.
    bar->SetActive(false);
    auto* tabs = bar->AddComponent<TabController>();
    tabs->_Selected = Sprite::Make("tab_on", {100, 50});
    tabs->_NonSelected = Sprite::Make("tab_off", {100, 50});
    tabs->_HideNonSelected = true;
    ScrollRect* scroll = View("Pages", 400);
    tabs->_Scroll = scroll;
    std::vector<Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* image =
            MakeImage("Tab" + std::to_string(i), canvas->gameObject(), {-300.0f + 150 * i, 300}, {100, 50});
        buttons.push_back(image->gameObject()->AddComponent<Button>());
        tabs->_Tabs.emplace_back(buttons.back());
        auto* panel =
            MakeRect("Panel" + std::to_string(i), scroll->gameObject(), {}, {400, 200})->gameObject();
        panel->SetActive(i == 0);
        tabs->_Panels.emplace_back(panel);
    }
    // Starts below the first tab's button. A change of tab has to move it to the new button and
    // keep its offset of (0, -30).
    auto* marker = MakeRect("Marker", buttons[0]->gameObject(), {0, -30}, {80, 8});
    tabs->_SelectedEffect = marker;
    bar->SetActive(true);

    ASSERT_TRUE(ui.Tap("Canvas/Tab2"));
    EXPECT_EQ(tabs->prevIndex, 2);
    EXPECT_FALSE(tabs->_Panels[0]->activeSelf());
    EXPECT_TRUE(tabs->_Panels[2]->activeSelf());
    // Fully transparent because _HideNonSelected is set; the sprite is swapped to the unselected
    // one all the same.
    EXPECT_EQ(buttons[0]->GetComponent<Image>()->color(), Color(0, 0, 0, 0));
    EXPECT_EQ(buttons[0]->GetComponent<Image>()->sprite()->name, "tab_off");
    EXPECT_EQ(buttons[2]->GetComponent<Image>()->color(), Color::white());
    EXPECT_EQ(buttons[2]->GetComponent<Image>()->sprite()->name, "tab_on");
    // The scroll view must follow the tab as well, or dragging would move the content of a panel
    // that is hidden.
    EXPECT_EQ(scroll->content(), RectTransform::Of(tabs->_Panels[2].get()));
    EXPECT_EQ(marker->gameObject()->parent(), buttons[2]->gameObject());
    EXPECT_EQ(marker->anchoredPosition(), Vec2(0, -30));

    tabs->ShowHideTab(1, false);
    EXPECT_FALSE(buttons[1]->gameObject()->activeSelf());
    // This button is already in the list, and hiding it did not take it out, so adding it again
    // must leave three entries.
    tabs->AddTab(buttons[1]);
    EXPECT_EQ(tabs->_Tabs.size(), 3u);
}

// ---- toggles ----

TEST_F(ControlsTest, LinkedTogglesSwitchEachOtherOffOnlyWhenSwitchingOffIsAllowed) {
    for (bool allowOff : {true, false}) {
        SCOPED_TRACE(allowOff);
        GameObject* group = GameObject::Create("Group");
        auto* manager = group->AddComponent<ToggleManager>();
        manager->allowSwitchOff = allowOff;
        std::vector<Toggle*> toggles;
        for (int i = 0; i < 2; ++i) {
            GameObject* go = GameObject::Create("Toggle", group);
            // The toggle stays hidden until its manager is assigned, so that CustomToggle never
            // becomes active without one.
            go->SetActive(false);
            toggles.push_back(go->AddComponent<Toggle>());
            go->AddComponent<CustomToggle>()->toggleManager = manager;
            go->SetActive(true);
            manager->toggles.emplace_back(toggles.back());
        }
        toggles[0]->SetIsOn(true);
        toggles[1]->SetIsOn(true);
        // With switching off allowed, turning on the second toggle turns off the first. Without it
        // both stay on, and SetToggleOff below has no effect either, so the same !allowOff answers
        // all three checks.
        EXPECT_EQ(toggles[0]->isOn(), !allowOff);
        EXPECT_TRUE(toggles[1]->isOn());
        manager->SetToggleOff(toggles[1]);
        EXPECT_EQ(toggles[1]->isOn(), !allowOff);
        EXPECT_EQ(manager->AnyTogglesOn(), !allowOff);
        EXPECT_TRUE(manager->IsToggleRegistered(toggles[0]));
        DestroyImmediate(group);
    }
}

// ---- scroll focusing ----

TEST_F(ControlsTest, TheFocusPositionCentresThePointOnEachAxisThatCanScroll) {
    struct Case {
        float contentWidth, scale, pointX;
        bool horizontal;
        float expected;
    };
    // The position is (point - half the view) / (content - view), held between 0 and 1. At width
    // 1200 the point 400 gives (400 - 200) / 800 = 0.25, while 100 gives -0.125 and becomes 0, and
    // 1100 gives 1.125 and becomes 1. The point is in unscaled content units: at scale 2 the point
    // 600 lies at 1200, and (1200 - 200) / 2000 = 0.5.
    const Case cases[] = {
        {1200, 1, 600, true, 0.5f}, {1200, 1, 400, true, 0.25f}, {1200, 1, 100, true, 0},
        {1200, 1, 1100, true, 1},   {1200, 2, 600, true, 0.5f},  {1200, 1, 600, false, 0.3f},
        {300, 1, 200, true, 0.3f},  // narrower than the viewport: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contentWidth << " " << c.scale << " " << c.pointX);
        ScrollRect* view = View("View", c.contentWidth);
        view->content()->transform().localScale = {c.scale, 1, 1};
        view->SetHorizontal(c.horizontal);
        // A start of 0.3 differs from the computed results, so an axis that must be left alone can
        // be told from one that was set. Content that fits into the view has no range to place it
        // in.
        if (c.contentWidth * c.scale > 400) view->SetHorizontalNormalizedPosition(0.3f);
        const float before = view->horizontalNormalizedPosition();
        const Vec2 at = ScrollviewExtensions::CalculateFocusedScrollPosition(*view, Vec2{c.pointX, 100});
        EXPECT_NEAR(at.x, c.contentWidth * c.scale > 400 ? c.expected : before, 1e-4);
        EXPECT_NEAR(at.y, view->verticalNormalizedPosition(), 1e-4)
            << "the content is no taller than the view";
        DestroyImmediate(view->gameObject());
    }
}

TEST_F(ControlsTest, FocusingOnAnItemCentresIt) {
    ScrollRect* view = View("View", 1200, 6);
    auto* item = RectTransform::Of(view->content()->gameObject()->GetChild(1));  // 300 from the left
    // (300 - 200) / 800 = 0.125. Asking for the position and moving the view are separate calls,
    // and both have to agree on it.
    EXPECT_NEAR(ScrollviewExtensions::CalculateFocusedScrollPosition(*view, *item).x, 0.125f, 1e-4);
    ScrollviewExtensions::FocusOnItem(*view, *item);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.125f, 1e-4);
    // 640 is the middle of the view in world units, so the item really ends up centred and not
    // just at the right fraction.
    EXPECT_NEAR(item->WorldCenter().x, 640, 0.5f);
}

TEST_F(ControlsTest, ANewerEasedScrollStopsTheOlderOneOfItsViewOnly) {
    ScrollRect* a = View("A", 1200);
    ScrollRect* b = View("B", 1200);
    a->SetHorizontalNormalizedPosition(0);
    b->SetHorizontalNormalizedPosition(0);
    a->StartRoutine(ScrollviewExtensions::LerpToScrollPositionCoroutine(*a, {1, 0}, 1));
    b->StartRoutine(ScrollviewExtensions::LerpToScrollPositionCoroutine(*b, {1, 0}, 1));
    StepSeconds(0.3);
    // The count covers all views together, one for A and one for B.
    EXPECT_EQ(ScrollviewExtensions::runningLerpCoroutine, 2);
    // The target of 0.2 lies behind the older scroll's target of 1, so if both kept writing, A
    // would not rest at exactly 0.2. B has to reach its own end undisturbed.
    a->StartRoutine(ScrollviewExtensions::LerpToScrollPositionCoroutine(*a, {0.2f, 0}, 1));
    Step();
    EXPECT_EQ(ScrollviewExtensions::runningLerpCoroutine, 2) << "the older scroll of A ended early";
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(a->horizontalNormalizedPosition(), 0.2f);
    EXPECT_FLOAT_EQ(b->horizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(ScrollviewExtensions::runningLerpCoroutine, 0);
}

TEST_F(ControlsTest, AScrollStoppedWithItsObjectLetsTheNextOneRunItsCourse) {
    ScrollRect* doomed = View("Doomed", 1200);
    doomed->StartRoutine(ScrollviewExtensions::LerpToScrollPositionCoroutine(*doomed, {1, 0}, 1));
    Step();
    DestroyImmediate(doomed->gameObject());
    // The routine is cut off before its end when its object is destroyed, yet the count must drop.
    // A count left at 1 would carry over to later scrolls, as it is shared by all views.
    EXPECT_EQ(ScrollviewExtensions::runningLerpCoroutine, 0);

    ScrollRect* next = View("Next", 1200);
    next->SetHorizontalNormalizedPosition(0);
    bool arrived = false;
    // The item's centre is 1100 from the left, which gives 1.125 and is held at 1, the far end.
    auto* item =
        RectTransform::Of(MakeRect("Far", next->content()->gameObject(), {500, 0}, {100, 100})->gameObject());
    next->StartRoutine(ScrollviewExtensions::FocusOnItemCoroutine(*next, *item, 2, [&] { arrived = true; }));
    StepFrames(3);
    EXPECT_FALSE(arrived);
    EXPECT_GT(next->horizontalNormalizedPosition(), 0);
    // The callback must wait for the end of the scroll: it has not run after three frames, when
    // the view is already moving, but has run 0.6 s later.
    StepSeconds(0.6);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(next->horizontalNormalizedPosition(), 1.0f);
}

TEST_F(ControlsTest, ScrollToItemFocusesAChildAndCallsBackEvenWhenThereIsNone) {
    ScrollRect* view = View("View", 1200, 6);
    auto* scroller = view->gameObject()->AddComponent<Nilo::ScrollToItem>();
    int called = 0;
    scroller->ScrollTo(4, [&] { ++called; });
    // Called back before ScrollTo returns, without a step.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(scroller->itemToScrollTo.get(), scroller->GetChildRect(4));
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.875f, 1e-4);  // 900 from the left: (900 - 200) / 800

    // There are six items, so index 9 finds none. The callback still has to run, or a caller
    // waiting for it would hang; the view stays put and a warning names the index.
    scroller->ScrollTo(9, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.875f, 1e-4);
    EXPECT_TRUE(log.Contains("has no item 9", LogLevel::Warning));
    // Gives a scroll that was started by mistake the time to show itself.
    StepSeconds(1.2);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.875f, 1e-4);
}

// ---- buttons ----

TEST_F(ControlsTest, AGuardedButtonWaitsForTheQueueToFinishWhatItRuns) {
    auto* queue = GameObject::Create("App")->AddComponent<Nilo::CoroutineRunner>();
    auto* image = MakeImage("Buy", canvas->gameObject(), {}, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    image->gameObject()->AddComponent<Nilo::ButtonSpam>();
    int taps = 0;
    button->onClick.AddListener([&] { ++taps; });
    Step();
    // The lambda captures nothing, which matters because the coroutine lives on after the
    // temporary lambda object is gone.
    queue->AddQueue([]() -> Routine { co_await WaitSeconds(2); }(), true);
    Step();

    ASSERT_TRUE(ui.Tap("Canvas/Buy"));
    EXPECT_FALSE(button->enabled());
    // The result is not asserted, since the button is switched off at this point; the count of
    // taps below shows that nothing came through.
    ui.Tap("Canvas/Buy");
    StepSeconds(1.5);
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(taps, 1);
    // Brings the total past the 2 s of the queued routine, after which the guard lets the button
    // go.
    StepSeconds(0.6);
    EXPECT_TRUE(button->enabled());
    ASSERT_TRUE(ui.Tap("Canvas/Buy"));
    EXPECT_EQ(taps, 2);
}

TEST_F(ControlsTest, ADragAcrossAPressedButtonScrollsTheViewAndClicksNothing) {
    ScrollRect* view = View("List", 1200);
    auto* image = MakeImage("Play", view->content()->gameObject(), {}, {150, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    auto* visuals = image->gameObject()->AddComponent<ButtonVisuals>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const float before = view->horizontalNormalizedPosition();

    // Dragging to the left pulls the content left, so the normalized position grows. The press
    // began on the button, which must give up its click, be enabled again and return to its
    // initial scale.
    ASSERT_TRUE(ui.Drag("Canvas/List/Content/Play", {-150, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(view->horizontalNormalizedPosition(), before);
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(image->transform().localScale, visuals->initialScale);

    ASSERT_TRUE(ui.Tap("Canvas/List/Content/Play"));
    EXPECT_EQ(clicks, 1);

    // Hidden half-way through a drag: the button is not left switched off.
    const Vec2 at = ui.ScreenPoint("Canvas/List/Content/Play");
    // The pointer is driven by hand here because the button has to be hidden between the move and
    // the release. Its own release handling cannot be relied on then, so being hidden or shown
    // must restore it.
    host().PointerDown(at);
    Step();
    host().PointerMove(at + Vec2{-40, 0});
    Step();
    EXPECT_FALSE(button->enabled());
    image->gameObject()->SetActive(false);
    host().PointerUp(at + Vec2{-40, 0});
    Step();
    image->gameObject()->SetActive(true);
    EXPECT_TRUE(button->enabled());
}

TEST_F(ControlsTest, AClickSoundWithOneAnalyticsPairSendsThatPairAndOneSound) {
    using Doors = services::ServiceDoors;
    auto analytics = std::make_shared<services::FakeProductAnalytics>();
    // The doors are filled before App is created, so that it finds the fakes and the test keeps a
    // handle on the analytics one.
    Doors::Set(analytics);
    Doors::Set(std::make_shared<services::FakeAttribution>());
    Doors::Set(std::make_shared<services::FakeAppServices>());
    Doors::Set(std::make_shared<services::FakeSocialLogin>());
    Doors::Set(std::make_shared<services::FakeHaptics>());
    GameObject::Create("App")->AddComponent<Nilo::App>();
    testing_support::SoundStage sound(kClickTable, {"sounds/click"});

    auto* image = MakeImage("Hat", canvas->gameObject(), {}, {200, 100});
    // Hidden until the event name and its pair are set, so the component does not start without
    // them.
    image->gameObject()->SetActive(false);
    image->gameObject()->AddComponent<Button>();
    auto* click = image->gameObject()->AddComponent<Nilo::ButtonClickSound>();
    click->_AnalyticEvent = "tap_hat";
    click->_Parameter = {"item", "hat"};
    image->gameObject()->SetActive(true);
    Step();
    ASSERT_TRUE(ui.Tap("Canvas/Hat"));
    const auto sent = analytics->EventsNamed("tap_hat");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].properties.value("item", ""), "hat");
    EXPECT_FALSE(sent[0].properties.contains(""));
    EXPECT_EQ(sound.Played("sounds/click"), 1);
}

TEST_F(ControlsTest, WithoutAMusicControllerAButtonGetsNeitherSoundNorEvent) {
    auto* image = MakeImage("Quiet", canvas->gameObject(), {}, {200, 100});
    image->gameObject()->AddComponent<Button>();
    auto* click = image->gameObject()->AddComponent<Nilo::ButtonClickSound>();
    // No SoundStage is set up here. After 1.5 s of waiting the listener field must still be 0, so
    // nothing was attached to the click.
    StepSeconds(1.5);
    EXPECT_EQ(click->listener, 0u);
}

TEST_F(ControlsTest, AnIdleButtonPulsesWhileShownAndRestsWhenHidden) {
    auto* image = MakeImage("Gift", canvas->gameObject(), {}, {200, 100});
    image->gameObject()->AddComponent<AnimateButton>();
    StepSeconds(0.5);
    // One pulse lasts a second: the peak of 1.05 comes at 0.5 s and the scale is back at 1 after 1
    // s. Hiding at 1.25 s falls between the two, so the exact 1 afterwards comes from the reset
    // and not from the pulse.
    EXPECT_NEAR(image->transform().localScale.x, 1.05f, 0.01f);
    StepSeconds(0.5);
    EXPECT_NEAR(image->transform().localScale.x, 1.0f, 0.01f);
    StepSeconds(0.25);
    image->gameObject()->SetActive(false);
    EXPECT_EQ(image->transform().localScale, Vec3(1, 1, 1));
}

// ---- sound effects ----

TEST_F(ControlsTest, SoundEffectsPlayAtTheirVolumeTimesThePlayersAndOnlyWhenTheyCan) {
    // The three rows cover a playable clip, a clip whose file is absent and a name that is no
    // effect. The last one is reported as an error when the table is read, before anything is
    // played.
    testing_support::SoundStage sound(R"({"ButtonClick": {"clip": "sounds/click", "volume": 0.8},
                                          "Reward": {"clip": "sounds/absent"},
                                          "Nonsense": {"clip": "sounds/click"}})",
                                      {"sounds/click"});
    EXPECT_TRUE(log.Contains("\"Nonsense\"", LogLevel::Error));
    Nilo::App::m_PlayerProfile->_SFXVolume = 0.5f;
    sound.music->PlaySoundEffect(SoundEffects::ButtonClick);
    ASSERT_EQ(sound.shots->size(), 1u);
    // 0.5 from the player times 0.8 from the table. With the player's volume held at 1 the next
    // sound plays at 0.8 and not at 5.6.
    EXPECT_FLOAT_EQ(sound.shots->at(0).volume, 0.4f);

    Nilo::App::m_PlayerProfile->_SFXVolume = 7;  // clamped
    sound.music->PlaySoundEffect(SoundEffects::ButtonClick);
    EXPECT_FLOAT_EQ(sound.shots->at(1).volume, 0.8f);

    // From here on nothing may be added to the two shots so far: not at volume 0, not for an
    // absent file, not for an effect without a row and not without a profile.
    Nilo::App::m_PlayerProfile->_SFXVolume = 0;
    sound.music->PlaySoundEffect(SoundEffects::ButtonClick);
    Nilo::App::m_PlayerProfile->_SFXVolume = 1;
    sound.music->PlaySoundEffect(SoundEffects::Reward);  // its file is missing: said once
    sound.music->PlaySoundEffect(SoundEffects::Reward);
    sound.music->PlaySoundEffect(SoundEffects::Won);  // no row: silent, without a word
    Nilo::App::m_PlayerProfile.reset();
    sound.music->PlaySoundEffect(SoundEffects::ButtonClick);
    EXPECT_EQ(sound.shots->size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one for the missing file";
}

// Reads the table the game itself uses, so it needs no fixture, only the asset files on disk.
TEST(SoundEffectTableTest, TheGamesTableNamesAClipForEveryEffect) {
    const auto table = Nilo::MusicController::LoadSoundEffects();
    std::set<SoundEffects> effects;
    std::set<std::string> clips;
    for (const auto& row : table) {
        effects.insert(row.SoundEffect);
        clips.insert(row.Properties.clip);
        for (const std::string& clip : row.Properties.variations) clips.insert(clip);
    }
    // The set drops repeats, so a size equal to the number of enum members means that none is left
    // out. The next check compares it with the row count, which rules out a second row for the
    // same effect.
    EXPECT_EQ(effects.size(), EnumNames<SoundEffects>::Members().size());
    EXPECT_EQ(table.size(), effects.size()) << "one row an effect";
    EXPECT_GE(clips.size(), effects.size()) << "each effect sounds like itself";
    for (const std::string& clip : clips) {
        // rfind with a start of 0 matches only at the front, so this is a prefix test. Clip names
        // carry no extension in the table; it is added for the check on disk.
        EXPECT_EQ(clip.rfind("sounds/", 0), 0u) << clip;
        EXPECT_TRUE(std::filesystem::exists(Assets::Path(clip + ".ogg"))) << clip;
    }
}

}  // namespace
