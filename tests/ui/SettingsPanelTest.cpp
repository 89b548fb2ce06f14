/*
 * Checks the settings panel together with the objects that obey its settings: a button and a
 * picture that follow the player's hand, and highlight bars that take their opacity from a slider.
 * The fixture puts a fake back end and fake analytics behind the service doors, creates the App
 * and builds the panel on a hub canvas. Showing the panel fills in its texts and switches, so
 * tests prepare the state first and then switch the root on, or off and on again to refresh it.
 * Changes land in profiles held by App, where the followers find them.
 */
#include <memory>

#include "app/App.h"
#include "app/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/DynamicAnchor.h"
#include "ui/DynamicScale.h"
#include "ui/HighlightOpacity.h"
#include "ui/OpacityController.h"
#include "ui/SettingsAnimation.h"
#include "ui/UiBuild.h"

namespace {

using namespace engine;
using engine::services::ServiceDoors;
using Nilo::App;
using Nilo::SettingsAnimation;

class SettingsPanelTest : public testing_support::EngineTest {
protected:
    SettingsPanelTest() {
        // The fakes go in before the App is created, so anything it asks of the services while
        // waking is answered by them.
        ServiceDoors::Set(backend);
        ServiceDoors::Set(analytics);
        GameObject::Create("App")->AddComponent<App>();
        // Only this profile is supplied for all tests; those that need the local profile make it
        // themselves, at the moment that suits them.
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        root = SettingsAnimation::Build(Nilo::UiBuild::RootCanvas("HubCanvas", 10)->gameObject());
        panel = root->GetComponent<SettingsAnimation>();
    }
    ~SettingsPanelTest() override {
        // These are static members of App and would otherwise carry one test's player into the
        // next.
        App::m_PlayerProfile.reset();
        App::m_PlayerLocalProfile.reset();
        App::m_PlayerInfo.reset();
    }

    // A button that moves for a left hand and a picture that mirrors, as a game screen has them.
    void AddHandFollowers() {
        GameObject* canvas = testing_support::UiDriver::Find("HubCanvas");
        // 300 is the place for the right hand and -300 the one for the left. The -40 is there to
        // show that y is left alone.
        moved = Nilo::UiBuild::Rect(canvas, "Moved", {300, -40}, {100, 100});
        moved->gameObject()->AddComponent<Nilo::DynamicAnchor>()->leftHandAnchorPositionX = -300;
        mirrored = Nilo::UiBuild::Rect(canvas, "Mirrored", {}, {100, 100});
        // Half size rather than full, so that the authored scale coming back for the right hand
        // cannot be mistaken for a plain 1.
        mirrored->gameObject()->transform.localScale = {0.5f, 0.5f, 1};
        mirrored->gameObject()->AddComponent<Nilo::DynamicScale>();
        // Gives the followers a frame to start before the test goes on to change the profile.
        Step();
    }

    // Initialized before the constructor's body runs, which hands it to the service doors. The
    // test keeps its own share, to set states and script replies while the game uses it.
    std::shared_ptr<engine::services::FakeGameBackend> backend =
        std::make_shared<engine::services::FakeGameBackend>();
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    testing_support::UiDriver ui{host()};
    GameObject* root;
    SettingsAnimation* panel;
    // Both stay null until AddHandFollowers is called.
    RectTransform* moved = nullptr;
    RectTransform* mirrored = nullptr;
};

using testing_support::UiDriver;

TEST_F(SettingsPanelTest, ThePlayerIdShowsNotOnlineUntilTheServicesAreUp) {
    root->SetActive(true);
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/PlayerIDRow/PlayerID"), "Not online");
    // The id is looked up when the panel is shown, so it is hidden while the services come up and
    // then shown again.
    root->SetActive(false);
    backend->SetState(engine::services::BackendState::Initialized);
    backend->SetSignedIn("cloud-7");
    root->SetActive(true);
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/PlayerIDRow/PlayerID"), "cloud-7");
}

TEST_F(SettingsPanelTest, TheHapticsSwitchFlipsShowsItsStateAndTellsAnalytics) {
    App::m_PlayerProfile->_HapticsEnabled = true;
    root->SetActive(true);
    auto* image = panel->_HapticToggle.get();
    // The state is the index into the sprites: 1 for on, 0 for off.
    EXPECT_EQ(image->sprite(), panel->_ToggleSprs[1]);
    ASSERT_TRUE(ui.Tap("HubCanvas/Settings/Frame/Haptics/Toggle"));
    EXPECT_FALSE(App::m_PlayerProfile->_HapticsEnabled);
    EXPECT_EQ(image->sprite(), panel->_ToggleSprs[0]);
    auto sent = analytics->EventsNamed("toggle_haptic");
    ASSERT_EQ(sent.size(), 1u);
    // The event carries the state after the tap, not the one before it.
    EXPECT_EQ(sent[0].properties["value"], false);
}

TEST_F(SettingsPanelTest, TheHandSwitchesStoreTheHandAndTheFollowersMoveAndMirror) {
    App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
    AddHandFollowers();
    root->SetActive(true);
    Step();
    auto* left = UiDriver::Find("HubCanvas/Settings/Frame/Hand/Left")->GetComponent<Toggle>();
    auto* right = UiDriver::Find("HubCanvas/Settings/Frame/Hand/Right")->GetComponent<Toggle>();
    // A new local profile is right-handed, and the switches must show that before anything is
    // tapped.
    EXPECT_FALSE(left->isOn());
    EXPECT_TRUE(right->isOn());

    struct Row {
        const char* tap;
        bool rightHanded;
        float x;
        float scaleX;
    };
    // Left gives the place -300 and a scale of -1; right gives back the authored 300 and 0.5. Each
    // chip is tapped twice because a toggle that is tapped while on could switch itself off and
    // leave no hand chosen.
    const Row rows[] = {
        {"Left", false, -300, -1},
        {"Left", false, -300, -1},  // tapping the chip that is on changes nothing
        {"Right", true, 300, 0.5f},
        {"Right", true, 300, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tap);
        ASSERT_TRUE(ui.Tap(std::string("HubCanvas/Settings/Frame/Hand/") + row.tap));
        // The followers get a frame to take up the stored hand before their position and scale are
        // read.
        Step();
        EXPECT_EQ(App::m_PlayerLocalProfile->RightHanded(), row.rightHanded);
        EXPECT_EQ(left->isOn(), !row.rightHanded);
        EXPECT_EQ(right->isOn(), row.rightHanded);
        EXPECT_FLOAT_EQ(moved->anchoredPosition().x, row.x);
        EXPECT_FLOAT_EQ(moved->anchoredPosition().y, -40) << "only x follows the hand";
        EXPECT_FLOAT_EQ(mirrored->gameObject()->transform.localScale.x, row.scaleX);
        EXPECT_FLOAT_EQ(mirrored->gameObject()->transform.localScale.y, 0.5f);
    }
}

TEST_F(SettingsPanelTest, HandFollowersWaitForTheProfileAndAnchorWithoutRectangleIsLogged) {
    AddHandFollowers();
    EXPECT_FLOAT_EQ(moved->anchoredPosition().x, 300) << "nothing is applied before the profile is read";
    EXPECT_FLOAT_EQ(mirrored->gameObject()->transform.localScale.x, 0.5f);

    // The profile must be in place before the event is raised, because the followers read it when
    // told that it has loaded. The left hand is chosen since the right one would leave 300 and 0.5
    // as they are and prove nothing.
    App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
    App::m_PlayerLocalProfile->SetRightHanded(false);
    App::OnPlayerDataLoaded.Raise();
    Step();
    EXPECT_FLOAT_EQ(moved->anchoredPosition().x, -300);
    EXPECT_FLOAT_EQ(mirrored->gameObject()->transform.localScale.x, -1);

    // A plain object has no anchored position to move, so the anchor logs an error with the
    // object's name.
    GameObject::Create("NoRect")->AddComponent<Nilo::DynamicAnchor>();
    Step();
    EXPECT_TRUE(log.Contains("NoRect has no rectangle", LogLevel::Error));
}

TEST_F(SettingsPanelTest, TheHighlightSliderStoresTwoDecimalsShowsPercentAndTintsBars) {
    App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
    auto* bar = Nilo::UiBuild::Rect(UiDriver::Find("HubCanvas"), "highlight_7", {}, {200, 40})
                    ->gameObject()
                    ->AddComponent<Image>();
    // The channels all differ, so a mixed-up or overwritten one would show, and the opacity starts
    // away from the value set below.
    bar->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
    bar->gameObject()->AddComponent<Nilo::HighlightOpacity>();
    root->SetActive(true);
    Step();
    auto* slider = UiDriver::Find("HubCanvas/Settings/Frame/Highlights/Slider")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    // 0.567 is rounded to 0.57, where cutting it off would give 0.56. The label and the bar both
    // use the rounded value, and no frame is stepped, so all three must change within this call.
    slider->SetValue(0.567f);
    EXPECT_FLOAT_EQ(App::m_PlayerLocalProfile->_WordSearchOpacity, 0.57f);
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/Highlights/Percent"), "57%");
    EXPECT_FLOAT_EQ(bar->color().a, 0.57f);
    EXPECT_FLOAT_EQ(bar->color().r, 0.2f) << "the bar keeps its colour";
    EXPECT_FLOAT_EQ(bar->color().b, 0.6f);
}

TEST_F(SettingsPanelTest, TheSignInButtonNamesTheLinkedStateAndAFailingStepStillEnds) {
    // The language is fixed because the button's texts are compared word for word.
    Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
    backend->SetState(engine::services::BackendState::Initialized);
    backend->SetSignedIn("cloud-7");
    root->SetActive(true);
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/SignIn/Text"), "Connect Facebook");
    root->SetActive(false);
    // Being signed in is not enough for the button to offer disconnecting; the player's details
    // must list a facebook identity.
    App::m_PlayerInfo = engine::services::PlayerInfo{"cloud-7", {{"facebook", "fb-1"}}};
    root->SetActive(true);
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/SignIn/Text"), "Disconnect Facebook");

    // Unlinking with a back end that refuses the player's details: logged, and the panel is
    // rebuilt from what is known.
    backend->script.Set("GetPlayerInfo",
                        engine::services::Reply::AtOnce().Failing(engine::services::BackendError(
                            engine::services::BackendErrorKind::Request, "down")));
    // Run directly and not through the button, so that the task itself can be examined.
    engine::Task<void> flow = SettingsAnimation::UnlinkFlow(Ref<SettingsAnimation>(panel));
    StepSeconds(0.5);
    // Checked first, since asking for success makes sense only once the flow has ended.
    ASSERT_TRUE(flow.IsDone());
    EXPECT_TRUE(flow.IsSucceeded()) << "a failing step never escapes the flow";
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/PlayerIDRow/PlayerID"), "cloud-7");
    // The event is sent exactly once, although a step of the flow failed.
    EXPECT_EQ(analytics->EventsNamed("disconnect_facebook").size(), 1u);
    EXPECT_TRUE(log.Contains("The sign-in step failed", LogLevel::Error));
    // The details could not be fetched again, so the ones known before, with facebook still
    // listed, decide the text.
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/SignIn/Text"), "Disconnect Facebook");
}

}  // namespace
