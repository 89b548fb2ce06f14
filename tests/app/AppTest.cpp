/*
 * Checks the application object: the services it starts, when and where it saves, and what it
 * hands on to analytics, the screen bounds and the audio. Fakes stand behind ServiceDoors, so a
 * test sets the outside state, calls App or steps time, and then reads what the fakes or the local
 * store received. A save writes local records and, when its conditions hold, a cloud copy; it also
 * runs the listeners waiting on AnyFinalSaves and drops them. The profiles and the login flag are
 * static and outlast a test, so the fixture sets them anew each time.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include "app/App.h"
#include "app/Config.h"
#include "hub/music/MusicController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeAttribution.h"
#include "platform/services/FakeConnectivity.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/PlayerPrefs.h"
#include "player/CloudSaveFunctions.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/SaveDevice.h"
#include "player/SaveManager.h"
#include "services/RemoteConfigValues.h"
#include "support/EngineTest.h"

namespace {

using engine::services::BackendState;
using engine::services::ConnectivityStatus;
using engine::services::ServiceDoors;
using Nilo::App;

// A game mode whose section cannot be written.
class BrokenMode : public Vesko::ISaveable {
public:
    std::string SaveId() const override { return "broken"; }
    // Throws while the sections are being collected, which lets a test see whether one bad section
    // takes the other records down with it.
    Vesko::JSONNode Save() override { throw std::runtime_error("section failed"); }
    void Reload(const Vesko::JSONNode&) override {}
};

// A mode that saves normally. Its id is the text searched for in the stored PlayerLevel record
// after it was registered next to the broken one.
class GoodMode : public Vesko::ISaveable {
public:
    std::string SaveId() const override { return "good"; }
    Vesko::JSONNode Save() override { return {{"level", 3}}; }
    void Reload(const Vesko::JSONNode&) override {}
};

// The hub scene loaded (the boot scene is build index 0), the application object, the level-save
// registry, loaded profiles and a signed-in player on verified connectivity: every save allowed.
class AppTest : public testing_support::EngineTest {
protected:
    AppTest() {
        // The fakes go in before the App component is created, because creation itself starts the
        // services and would otherwise use whatever the doors held before.
        ServiceDoors::Set(backend);
        ServiceDoors::Set(connectivity);
        ServiceDoors::Set(analytics);
        ServiceDoors::Set(attribution);
        ServiceDoors::Set(appServices);
        ServiceDoors::Set(social);
        ServiceDoors::Set(haptics);
        backend->SetState(BackendState::Initialized);
        backend->SetSignedIn("player-1");

        // Boot is registered first so that it gets build index 0, the scene in which saving is
        // refused. Map is then loaded and stepped into before App exists.
        engine::SceneManager::Register("Boot", [](engine::Scene) {});
        engine::SceneManager::Register("Map", [](engine::Scene) {});
        engine::SceneManager::LoadScene("Map");
        Step();

        app = engine::GameObject::Create("App")->AddComponent<App>();
        saveManager = engine::GameObject::Create("Saves")->AddComponent<Vesko::SaveManager>();
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
        App::isLoggedIn = true;
        // As after the account start-up has read this run's cloud copy.
        Nilo::CloudSaveFunctions::AllowWrites();
    }

    // Reads through the game's own loader, so a record counts as stored only when it can be found
    // again, not merely because a write was tried.
    static bool StoredLocally(const std::string& key) {
        return Nilo::LocalSaveFunctions::Load({key})[key].state == Nilo::RecordState::Found;
    }
    int CloudSaves() const { return static_cast<int>(backend->saves.size()); }

    std::shared_ptr<engine::services::FakeGameBackend> backend =
        std::make_shared<engine::services::FakeGameBackend>();
    std::shared_ptr<engine::services::FakeConnectivity> connectivity =
        std::make_shared<engine::services::FakeConnectivity>();
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    std::shared_ptr<engine::services::FakeAttribution> attribution =
        std::make_shared<engine::services::FakeAttribution>();
    std::shared_ptr<engine::services::FakeAppServices> appServices =
        std::make_shared<engine::services::FakeAppServices>();
    std::shared_ptr<engine::services::FakeSocialLogin> social =
        std::make_shared<engine::services::FakeSocialLogin>();
    std::shared_ptr<engine::services::FakeHaptics> haptics =
        std::make_shared<engine::services::FakeHaptics>();
    engine::Ref<App> app;
    engine::Ref<Vesko::SaveManager> saveManager;
};

TEST_F(AppTest, CreationStartsTheOutsideServicesWithTheirSettings) {
    // No step has run since the component was added, so everything checked before the Step below
    // must have happened during creation.
    EXPECT_EQ(App::inst.get(), app.get());
    ASSERT_TRUE(analytics->options.has_value());
    EXPECT_TRUE(analytics->options->automaticSessionEvents);
    EXPECT_TRUE(haptics->initialized);
    ASSERT_TRUE(attribution->config.has_value());
    EXPECT_EQ(attribution->config->environment, "production");
    EXPECT_TRUE(social->initialized);
    EXPECT_EQ(social->activations, 1);
    // The dependency check passed, so the app-services analytics collect.
    Step();
    EXPECT_TRUE(appServices->collecting);
}

// An ordinary object goes away with its scene. App must be kept across the load, or the reference
// in `inst` would test false here.
TEST_F(AppTest, TheApplicationObjectOutlivesASceneLoad) {
    engine::SceneManager::LoadScene("Boot");
    Step();
    EXPECT_TRUE(App::inst);
}

// Each refusal writes nothing, yet resets the timer and consumes the pending final saves.
TEST_F(AppTest, RefusedSavesStillResetTheTimerAndConsumeTheFinalSaves) {
    enum class Refusal { NotLoggedIn, NoProfile, NoRegistry, BootScene };
    for (Refusal refusal :
         {Refusal::NotLoggedIn, Refusal::NoProfile, Refusal::NoRegistry, Refusal::BootScene}) {
        SCOPED_TRACE(static_cast<int>(refusal));
        switch (refusal) {
            case Refusal::NotLoggedIn:
                App::isLoggedIn = false;
                break;
            case Refusal::NoProfile:
                App::m_PlayerProfile.reset();
                break;
            case Refusal::NoRegistry:
                engine::DestroyImmediate(saveManager->gameObject());
                break;
            case Refusal::BootScene:
                engine::SceneManager::LoadScene("Boot");
                Step();
                break;
        }
        // Both values make the outcome readable: 3 differs from the full interval, so a reset
        // shows, and 60 is far above the five seconds the cloud step needs, so elapsed time is not
        // what holds the cloud save back.
        app->saveTime = 3;
        app->lastSavedOnline = 60;
        int finalSaves = 0;
        auto pending = App::AnyFinalSaves.Subscribe([&] { ++finalSaves; });

        App::SaveAllData(false, false);

        EXPECT_EQ(finalSaves, 1);
        // A listener is dropped after one save, even a refused one, so code that wants to hear of
        // a later save has to subscribe again.
        EXPECT_EQ(App::AnyFinalSaves.ListenerCount(), 0);
        EXPECT_FLOAT_EQ(app->saveTime, App::SaveInterval);
        EXPECT_FALSE(StoredLocally("PlayerProfile"));
        EXPECT_EQ(CloudSaves(), 0);
        // Back to a state that saves, for the next case.
        App::isLoggedIn = true;
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        engine::SceneManager::LoadScene("Map");
        Step();
        saveManager = engine::GameObject::Create("Saves")->AddComponent<Vesko::SaveManager>();
    }
}

TEST_F(AppTest, ALocalSaveWritesTheThreeRecordsAndNothingToTheCloud) {
    // The counting store is put in before the save, so its count covers the writes of the three
    // records; a flush for each record would give 3.
    auto store = std::make_shared<testing_support::FlushCountingStore>();
    engine::PlayerPrefs::SetStore(store);
    GoodMode good;
    saveManager->Register(good);
    App::SaveAllData(true, false);
    // The registry took the mode by reference and outlives this function's locals, so the mode is
    // taken out before it goes out of scope.
    saveManager->Deregister(good);

    EXPECT_EQ(store->flushes, 1) << "one flush of the preferences covers the three records";
    EXPECT_TRUE(StoredLocally("PlayerProfile"));
    EXPECT_TRUE(StoredLocally("PlayerLevel"));
    EXPECT_TRUE(StoredLocally("PlayerLocalProfile"));
    EXPECT_EQ(CloudSaves(), 0);
}

TEST_F(AppTest, TheCloudStepNeedsMoreThanFiveSecondsSinceTheLastAttempt) {
    // The limit itself is too early: the comparison is strict, so 5.0 is refused and 5.01 passes.
    // The local record is written in both cases.
    app->lastSavedOnline = 5.0f;
    App::SaveAllData(false, false);
    EXPECT_TRUE(StoredLocally("PlayerProfile"));
    EXPECT_EQ(CloudSaves(), 0);

    app->lastSavedOnline = 5.01f;
    App::SaveAllData(false, false);
    ASSERT_EQ(CloudSaves(), 1);
    EXPECT_TRUE(backend->saves[0].contains("PlayerProfile"));
    EXPECT_TRUE(backend->saves[0].contains("PlayerLevel"));
    // The device profile stays on the device; the cloud copy carries the player profile and the
    // levels.
    EXPECT_FALSE(backend->saves[0].contains("PlayerLocalProfile"));
    EXPECT_FLOAT_EQ(app->lastSavedOnline, 0);
}

TEST_F(AppTest, ARefusedCloudStepStillRestartsTheFiveSecondCount) {
    connectivity->current = ConnectivityStatus::Offline;
    app->lastSavedOnline = 6;
    App::SaveAllData(false, false);
    EXPECT_EQ(CloudSaves(), 0);
    EXPECT_FLOAT_EQ(app->lastSavedOnline, 0);

    connectivity->current = ConnectivityStatus::NetVerified;
    // The connection is back, but the refused attempt put the count at 0, so this save is now
    // turned down for being too soon. Without that restart the 6 seconds would still stand and a
    // cloud save would appear.
    App::SaveAllData(false, false);
    EXPECT_EQ(CloudSaves(), 0);
}

TEST_F(AppTest, TheCloudStepNeedsInitializedServicesAndAPlayer) {
    backend->SetState(BackendState::Initializing);
    app->lastSavedOnline = 6;
    App::SaveAllData(false, false);
    EXPECT_EQ(CloudSaves(), 0);

    backend->SetState(BackendState::Initialized);
    backend->SetSignedIn("");
    // Set again because a refused cloud step restarts the count; otherwise the second attempt
    // would fail on time alone and say nothing about the missing player.
    app->lastSavedOnline = 6;
    App::SaveAllData(false, false);
    EXPECT_EQ(CloudSaves(), 0);
}

TEST_F(AppTest, LosingFocusOfflineStillSavesToTheCloud) {
    connectivity->current = ConnectivityStatus::Offline;
    app->lastSavedOnline = 6;
    // Losing focus takes a different route from a plain SaveAllData(false, false), which the same
    // offline state refuses. The change of focus is acted on by the step that follows.
    host().Focus(false);
    Step();

    EXPECT_TRUE(StoredLocally("PlayerProfile"));
    EXPECT_EQ(CloudSaves(), 1);
}

TEST_F(AppTest, TheTimerSavesEveryThirtySecondsOfScaledTime) {
    StepSeconds(29.9);
    EXPECT_FALSE(StoredLocally("PlayerProfile"));
    StepSeconds(0.2);
    EXPECT_TRUE(StoredLocally("PlayerProfile"));
    EXPECT_EQ(CloudSaves(), 1);
    // saveTime counts down, so shortly after a save it is back near the full thirty seconds;
    // without the reset it would be around zero.
    EXPECT_GT(app->saveTime, 29.5f);
}

TEST_F(AppTest, AtTimeScaleZeroTheTimerStandsStillButTheCurrencySaveFires) {
    engine::Time::SetTimeScale(0);
    Step();
    // Read after a step at scale zero, so the comparison below covers only frames in which scaled
    // time stood still.
    const float before = app->saveTime;
    StepSeconds(40);
    EXPECT_FALSE(StoredLocally("PlayerProfile"));
    EXPECT_FLOAT_EQ(app->saveTime, before);

    // The currency save waits one second of unscaled time: nothing at 0.9, written by 1.1. It
    // therefore works while the game is paused, when the thirty-second timer cannot.
    app->CurrencySave(true);
    StepSeconds(0.9);
    EXPECT_FALSE(StoredLocally("PlayerProfile"));
    StepSeconds(0.2);
    EXPECT_TRUE(StoredLocally("PlayerProfile"));
}

TEST_F(AppTest, EachCurrencyChangeGetsItsOwnSave) {
    app->lastSavedOnline = 6;
    int saves = 0;
    // Each save drops its listeners, so one subscription counts one save and a second is needed
    // for the next.
    auto count = [&] { return App::AnyFinalSaves.Subscribe([&] { ++saves; }); };
    auto first = count();
    // The changes come at 0 and 0.2 seconds, so their saves are due at 1.0 and 1.2. The first
    // check falls at 1.05, between the two, and the second at 1.35. If the later change replaced
    // or delayed the earlier one, the count at 1.05 would be 0.
    app->CurrencySave(true);
    StepSeconds(0.2);
    app->CurrencySave(true);
    StepSeconds(0.85);
    EXPECT_EQ(saves, 1);
    auto second = count();
    StepSeconds(0.3);
    EXPECT_EQ(saves, 2);
    // Only the first passed the five-second cloud test.
    EXPECT_EQ(CloudSaves(), 1);
}

TEST_F(AppTest, ABrokenSectionNeitherStopsTheTimerNorTheOtherRecords) {
    BrokenMode broken;
    GoodMode good;
    // The broken mode is registered ahead of the good one, so a failure that ended the collection
    // would leave the good section out of the record.
    saveManager->Register(broken);
    saveManager->Register(good);

    StepSeconds(30.1);
    EXPECT_TRUE(StoredLocally("PlayerProfile"));
    EXPECT_TRUE(StoredLocally("PlayerLocalProfile"));
    EXPECT_NE(Nilo::LocalSaveFunctions::Load({"PlayerLevel"})["PlayerLevel"].text.find("good"),
              std::string::npos);

    saveManager->Deregister(broken);
    saveManager->Deregister(good);
    // A changed value found in the stored text after another interval proves a second save; the
    // record from the first round would satisfy a mere check for its presence.
    App::m_PlayerProfile->_TotalGamesWon = 7;
    StepSeconds(30.1);
    EXPECT_NE(
        Nilo::LocalSaveFunctions::Load({"PlayerProfile"})["PlayerProfile"].text.find("\"_TotalGamesWon\":7"),
        std::string::npos);
}

TEST_F(AppTest, AMissingDeviceProfileIsLoggedAndTheCloudStepStillFollows) {
    // Unlike a missing player profile, which refuses the whole save, a missing device profile
    // costs only its own record.
    App::m_PlayerLocalProfile.reset();
    app->lastSavedOnline = 6;
    App::SaveAllData(false, false);

    EXPECT_TRUE(log.Contains("Failed to locally save: ", engine::LogLevel::Error));
    EXPECT_TRUE(StoredLocally("PlayerProfile"));
    EXPECT_EQ(CloudSaves(), 1);
}

TEST_F(AppTest, AFinalSaveThatSavesDoesNotRunItselfAgain) {
    int runs = 0;
    // The listener must already be off the list when it runs, or the save it makes would call it
    // again, and that one again, without end.
    auto pending = App::AnyFinalSaves.Subscribe([&] {
        ++runs;
        App::SaveAllData(true, false);
    });
    App::SaveAllData(true, false);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(StoredLocally("PlayerProfile"));
}

TEST_F(AppTest, AFinalSaveThatThrowsAnythingLeavesTheNextSaveToRunItsOwn) {
    // An int is not a std::exception, so a handler for that type alone would let it through. The
    // failed listener is used up as well, and the next save runs only the new one.
    auto failing = App::AnyFinalSaves.Subscribe([] { throw 7; });
    App::SaveAllData(true, false);
    EXPECT_TRUE(log.Contains("A pending save step failed", engine::LogLevel::Error));
    int runs = 0;
    auto next = App::AnyFinalSaves.Subscribe([&] { ++runs; });
    App::SaveAllData(true, false);
    EXPECT_EQ(runs, 1);
}

TEST_F(AppTest, PlayerIdsComeFromTheBackEndOnlyWhileItIsInitialized) {
    EXPECT_EQ(App::GetPlayerID(), "player-1");
    EXPECT_EQ(App::GetPlayerIDUnique(), "player-1");
    backend->SetState(BackendState::Uninitialized);
    EXPECT_EQ(App::GetPlayerID(), std::nullopt);
    // The two calls differ once the back end is not initialized: GetPlayerID has no value, while
    // GetPlayerIDUnique falls back to the device's own id and so still gives something to use.
    EXPECT_EQ(App::GetPlayerIDUnique(), ServiceDoors::device().uniqueId());
}

TEST_F(AppTest, RemoteValuesReachTheWordRewardsAndTheUserProperties) {
    // These are set by hand in place of a fetch; SetupConfigValues then copies them on.
    // CoinsPerLetters is indexed by word length, so the five-letter reward lands in slot 5.
    Nilo::RemoteConfigValues.GoldNoteRewardFor5Letters = 99;
    Nilo::RemoteConfigValues.NumberOfSecondsToDelayInterstitialAd = 90.5f;
    app->SetupConfigValues();

    EXPECT_EQ(Nilo::Config::MainGameSettings::CoinsPerLetters[5], 99);
    EXPECT_EQ(analytics->userProperties.size(), 22u);
    EXPECT_EQ(analytics->userProperties["GoldNoteRewardFor5Letters"], 99);
    // Some properties are sent under a name of their own, so the key here differs from the field's
    // name. The last check reads a value this test did not set.
    EXPECT_FLOAT_EQ(analytics->userProperties["interstitial_ad_timer"].get<float>(), 90.5f);
    EXPECT_EQ(analytics->userProperties["games_to_delay_ads"], 5);
}

TEST_F(AppTest, EverythingLoadedNamesTheAnalyticsUserAndGrantsConsent) {
    app->SetupAnalyticsAccount();
    // The id is that of the player signed in by the fixture, so the account has to be known before
    // this call.
    EXPECT_EQ(analytics->userId, "player-1");
    EXPECT_EQ(analytics->childPrivacyRestricted, false);
    EXPECT_EQ(attribution->measurementConsent, true);
}

TEST_F(AppTest, ScreenBoundsAreTheMainCamerasView) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->transform().SetPosition({1, 0, -10});
    App::SetScreenDetails();

    // orthographicSize is half the height of the view, and the aspect turns it into half the
    // width. With an aspect of 0.5 that is 2.5, so around the camera's x of 1 the edges would be
    // -1.5 and 3.5; vertically they are -5 and 5 around 0.
    const float halfWidth = 5 * camera->aspect();
    EXPECT_FLOAT_EQ(Nilo::Config::Screen::worldXLeft, 1 - halfWidth);
    EXPECT_FLOAT_EQ(Nilo::Config::Screen::worldXRight, 1 + halfWidth);
    EXPECT_FLOAT_EQ(Nilo::Config::Screen::worldYBottom, -5);
    EXPECT_FLOAT_EQ(Nilo::Config::Screen::worldYTop, 5);
}

TEST_F(AppTest, RegainingFocusRestoresTheListenerAndRestartsTheMusic) {
    // Any volume other than 1 would serve: regaining focus sets full volume and does not bring
    // back the earlier 0.2.
    engine::AudioListener::SetVolume(0.2f);
    auto* music = engine::GameObject::Create("Music")->AddComponent<Nilo::MusicController>();
    // The music is stopped beforehand, so it can be playing at the end only if regaining focus
    // started it.
    music->StopImmediately();
    host().Focus(false);
    Step();
    host().Focus(true);
    Step();

    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_FALSE(music->isMusicPaused) << "the music held paused plays again";
}

}  // namespace
