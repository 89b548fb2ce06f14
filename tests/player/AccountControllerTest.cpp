/*
 * Drives the account start-up from the title scene to finished loading, against service doubles
 * and a clock the tests move themselves. The base fixture puts the doubles behind ServiceDoors
 * first, and Launch then creates the controller that meets them. Tests script the back end's
 * replies, step time past a known moment and compare the static game state, the back end's journal
 * and the event counters. A second fixture adds the App, a save manager and further services, so
 * that saving can be tried around the start-up. The thread through the tests is that loading ends
 * even when services fail, and that cloud writes wait for a cloud read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/services/ConnectivityVerifier.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeAttribution.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/PlayerPrefs.h"
#include "player/AccountController.h"
#include "player/CloudSaveFunctions.h"
#include "player/ILoadingBar.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLevels.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "services/RemoteConfigValues.h"
#include "support/EngineTest.h"
#include "support/GameStatics.h"
#include "support/LoadingOverlayProbe.h"

namespace {

using engine::LogLevel;
using engine::services::BackendError;
using engine::services::BackendErrorKind;
using engine::services::BackendState;
using engine::services::ConnectivityStatus;
using engine::services::Reply;
using engine::services::ServiceDoors;
using Nilo::AccountController;
using Nilo::App;
using Nilo::CloudSaveFunctions;
using testing_support::LoadingOverlayShown;

// The title screen's bar as the start-up moves it.
class RecordingBar : public engine::Component, public Nilo::ILoadingBar {
public:
    // The value cannot fall for non-negative input. With add set, the higher of the old and new
    // values is raised by the new one: a bar at 0 given 0.1 goes to 0.2. Without add, a bar at 0.2
    // given 0.1 stays there. The call is counted even when the bar doesn't move.
    void SetSliderVal(float value, bool add) override {
        ++advances;
        this->value = add ? std::max(this->value, value) + value : std::max(this->value, value);
    }
    int advances = 0;
    float value = 0;
};

// The connectivity verifier, counting how often it is asked.
class CountingConnectivity final : public engine::services::ConnectivityVerifier {
public:
    // Tests begin online; an offline start has to set this before Launch.
    ConnectivityStatus current = ConnectivityStatus::NetVerified;
    ConnectivityStatus status() const override {
        ++reads;
        return current;
    }
    // Mutable because status() is const in the interface yet has to count. Comparing two readings
    // gives the number of polls in between.
    mutable int reads = 0;
};

// The timing argument decides when the refusal arrives, and by default that is at once. It is
// taken by value, so the caller's reply isn't altered.
Reply Failing(BackendErrorKind kind, Reply timing = Reply::AtOnce()) {
    return timing.Failing(BackendError(kind, "refused"));
}

// The title scene with the account controller and its loading bar, the persistent loading overlay,
// and the back end and connectivity doubles on the manual clock.
class AccountControllerTest : public testing_support::EngineTest {
protected:
    // The member initialisers have already built both doubles when this body runs, so the doors
    // receive the same objects that the tests script and inspect later.
    AccountControllerTest() {
        ServiceDoors::Set(backend);
        ServiceDoors::Set(connectivity);
        testing_support::CreateLoadingOverlay();
        dataLoaded_ = App::OnPlayerDataLoaded.Subscribe([this] { ++dataLoadedRuns; });
    }

    void Launch() {
        bar = engine::GameObject::Create("Title")->AddComponent<RecordingBar>();
        controller = engine::GameObject::Create("Account")->AddComponent<AccountController>();
        // The bar is attached before the first frame is stepped. A test that launches more than
        // once destroys the old controller first, since this function only replaces the
        // references.
        controller->_TitleAnimation = bar.get();
        Step();
    }

    // A listener of the everything-loaded event, counting what it hears.
    std::shared_ptr<int> ListenForEverythingLoaded() {
        // The listener holds its own share of the counter, because SubscribeForever leaves the
        // test no subscription to end. The counter therefore outlives the test's local variable
        // for as long as the listener exists.
        auto heard = std::make_shared<int>(0);
        AccountController::OnEverythingLoaded.SubscribeForever([heard] { ++*heard; });
        return heard;
    }

    // Shared with ServiceDoors. A test that replaces this object must register the new one too, or
    // the controller would go on using the old one while the test inspects the new.
    std::shared_ptr<engine::services::FakeGameBackend> backend =
        std::make_shared<engine::services::FakeGameBackend>();
    std::shared_ptr<CountingConnectivity> connectivity = std::make_shared<CountingConnectivity>();
    engine::Ref<AccountController> controller;
    engine::Ref<RecordingBar> bar;
    int dataLoadedRuns = 0;

private:
    // Declared last and so destroyed first, while the counter its listener writes to still exists.
    engine::Subscription dataLoaded_;
};

// The waits follow from the scripted replies. Profiles are built at 0.5 s, then four awaited calls
// of 0.25 s each end at about 1.5 s. The checks at 0.6, 1.4 and 1.9 s therefore fall after the
// profiles, during the cloud read and after the finish.
TEST_F(AccountControllerTest, OnlineFirstRunSignsInReadsTheCloudAndFinishesAfterTheCloudRead) {
    for (const char* call :
         {"Initialize", "SignInAnonymously", "GetPlayerInfo", "Load", "FetchRemoteSettings"})
        backend->script.Set(call, Reply::AfterSeconds(0.25));
    backend->identities = {{"facebook", "fb-7"}};
    backend->remoteValues = {{"DailyPhraseReward", 75}};
    auto heard = ListenForEverythingLoaded();

    Launch();
    StepSeconds(0.4);
    EXPECT_EQ(App::m_PlayerProfile, nullptr) << "the profiles are built after half a second";
    StepSeconds(0.2);
    ASSERT_NE(App::m_PlayerProfile, nullptr);
    EXPECT_NE(App::m_PlayerLocalProfile, nullptr);
    EXPECT_EQ(backend->environments, std::vector<std::string>{"production"});

    StepSeconds(0.8);
    EXPECT_FALSE(App::isLoggedIn) << "loading is not finished while the cloud profile is being read";
    StepSeconds(0.5);
    EXPECT_TRUE(App::isLoggedIn);
    // The order matters: the remote settings are requested once sign-in is done, ahead of the
    // player info. They do not hold up loading, as the test with the three-second reply shows.
    EXPECT_EQ(backend->script.journal(),
              (std::vector<std::string>{"Initialize", "SignInAnonymously", "FetchRemoteSettings",
                                        "GetPlayerInfo", "Load"}));
    ASSERT_EQ(backend->fetchUserAttributes.size(), 1u);
    EXPECT_EQ(backend->fetchUserAttributes[0], nlohmann::ordered_json::object());
    EXPECT_EQ(dataLoadedRuns, 1);
    EXPECT_EQ(*heard, 1);
    EXPECT_EQ(bar->advances, 2);
    EXPECT_FLOAT_EQ(bar->value, 0.15f);
    EXPECT_TRUE(AccountController::HasLinkedSocialAccount());
    EXPECT_EQ(Nilo::RemoteConfigValues.DailyPhraseReward, 75);
    EXPECT_TRUE(CloudSaveFunctions::WritesAllowed()) << "an empty cloud has been read: saving may fill it";
    EXPECT_FALSE(LoadingOverlayShown());
}

// With no connection, loading ends right after the half-second wait, so 0.55 s is enough.
TEST_F(AccountControllerTest, OfflineFirstRunFinishesOnDefaultsWithoutAskingTheBackEnd) {
    connectivity->current = ConnectivityStatus::Offline;
    Launch();
    StepSeconds(0.55);
    EXPECT_TRUE(App::isLoggedIn);
    EXPECT_EQ(dataLoadedRuns, 1);
    ASSERT_NE(App::m_PlayerProfile, nullptr);
    EXPECT_EQ(App::m_PlayerProfile->_TotalGamesWon, 0);
    EXPECT_EQ(App::m_PlayerProfile->_PlayerEconomy.Get(Nilo::Enums::Currency::TICKETS), 2);

    // Long enough for the four-second watch to look several times. While the status stays offline,
    // none of those looks may reach the back end.
    StepSeconds(20);
    EXPECT_TRUE(backend->script.journal().empty());
    EXPECT_FALSE(LoadingOverlayShown());
    EXPECT_EQ(dataLoadedRuns, 1);
}

// The start-up and the watch run on real time: a game paused at its title still gets going.
TEST_F(AccountControllerTest, AReturningConnectionRestartsOnceBehindTheOverlayEvenWhilePaused) {
    engine::Time::SetTimeScale(0);
    // A connection still being verified counts as no connection: the first run finishes without
    // calling Initialize.
    connectivity->current = ConnectivityStatus::PendingVerification;
    backend->cloud["PlayerProfile"] = "";
    auto first = ListenForEverythingLoaded();
    Launch();
    StepSeconds(0.55);
    ASSERT_TRUE(App::isLoggedIn);
    EXPECT_EQ(*first, 1);

    StepSeconds(2);
    connectivity->current = ConnectivityStatus::NetVerified;
    // Holding the reply freezes the second run midway, so that the overlay can be observed and a
    // late listener added.
    backend->script.Next("Initialize", Reply::Held());
    // The first run ends at about 0.5 s, which puts the watch's first look near 4.5 s. The clock
    // reads 4.05 s after this step and 4.65 s after the next, one on either side of that look.
    StepSeconds(1.5);
    EXPECT_EQ(backend->script.Count("Initialize"), 0) << "the watch looks every four seconds";
    StepSeconds(0.6);
    EXPECT_EQ(backend->script.Count("Initialize"), 1);
    EXPECT_TRUE(LoadingOverlayShown());

    // Subscribed while the second run is waiting. The earlier listener was dropped after the first
    // run, so only this one can count the second.
    auto later = ListenForEverythingLoaded();
    backend->script.ReleaseHeld();
    StepFrames(3);
    EXPECT_EQ(dataLoadedRuns, 2);
    EXPECT_EQ(*first, 1) << "a listener hears everything-loaded once";
    EXPECT_EQ(*later, 1) << "one that came later hears the next run";
    EXPECT_FALSE(LoadingOverlayShown());
    EXPECT_TRUE(CloudSaveFunctions::WritesAllowed());

    // Lost and back again while the services run: nothing restarts.
    connectivity->current = ConnectivityStatus::Offline;
    // Nine seconds contain at least two looks, so the watch is sure to see both the loss and the
    // return.
    StepSeconds(9);
    connectivity->current = ConnectivityStatus::NetVerified;
    StepSeconds(9);
    EXPECT_EQ(backend->script.Count("Initialize"), 1);
    EXPECT_EQ(dataLoadedRuns, 2);

    // Two runs of loading, one watch: it looks once every four seconds.
    const int reads = connectivity->reads;
    StepSeconds(40);
    EXPECT_EQ(connectivity->reads - reads, 10);
}

// Initialize succeeds here and only the sign-in is refused. The watch goes by whether the services
// are up, so it doesn't try again, and cloud writes stay off because the cloud copy was never
// read.
TEST_F(AccountControllerTest, AFailedSignInFinishesLoadingAndLeavesTheCloudAlone) {
    backend->script.Set("SignInAnonymously", Failing(BackendErrorKind::Authentication));
    Launch();
    StepSeconds(1);
    EXPECT_TRUE(App::isLoggedIn);
    EXPECT_TRUE(log.Contains("Sign in anonymously failed with error code: 3", LogLevel::Error));
    EXPECT_EQ(backend->script.Count("GetPlayerInfo"), 0);

    StepSeconds(30);
    EXPECT_EQ(backend->script.Count("Initialize"), 1)
        << "the services are up: the watch has nothing to restart";
    EXPECT_EQ(dataLoadedRuns, 1);
    EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());
}

// A step that never answers must not hold the title: after its time-out the game starts on the
// device's data, and an answer that comes later changes nothing.
TEST_F(AccountControllerTest, AStepThatNeverAnswersTimesOutAndIsForgotten) {
    for (const char* call : {"Initialize", "SignInAnonymously", "GetPlayerInfo", "Load"}) {
        SCOPED_TRACE(call);
        // There is no controller on the first pass. On later passes the old one must go before the
        // statics are reset, so that it can't act on the new pass's state.
        if (controller) engine::DestroyImmediate(controller->gameObject());
        testing_support::ResetGameStatics();
        backend = std::make_shared<engine::services::FakeGameBackend>();
        ServiceDoors::Set(backend);
        dataLoadedRuns = 0;
        // The reset also drops the fixture's own listener, hence a new one for this pass. Were
        // both alive, the expected count of 1 would come out as 2.
        auto dataLoaded = App::OnPlayerDataLoaded.Subscribe([this] { ++dataLoadedRuns; });
        backend->script.Set(call, Reply::Held());

        Launch();
        // The other steps answer at once, so the held one starts at about 0.5 s and expires
        // StepTimeoutSeconds later. This check comes 0.4 s before that moment and the next one 1.1
        // s after it.
        StepSeconds(0.6 + AccountController::StepTimeoutSeconds - 1);
        EXPECT_FALSE(App::isLoggedIn);
        StepSeconds(1.5);
        EXPECT_TRUE(App::isLoggedIn);
        EXPECT_TRUE(log.Contains("no answer within", LogLevel::Error));
        EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());

        // Set back before the release, so that a run wrongly revived by the late answer would meet
        // no further delay and would show up in the counts below.
        backend->script.Set(call, Reply::AtOnce());
        backend->script.ReleaseHeld();
        StepSeconds(1);
        EXPECT_EQ(dataLoadedRuns, 1);
        EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());
        // Without this, the time-out message of one pass would satisfy the log check of the next.
        log.Clear();
    }
}

// A back end that keeps failing is retried by one watch with growing pauses, unseen, and every
// try still ends loading.
TEST_F(AccountControllerTest, ServicesThatKeepFailingAreRetriedWithBackOffAndNoOverlay) {
    // Set, unlike Next, keeps the refusal in force for all the tries, so the services never come
    // up and the watch keeps having a reason to retry.
    backend->script.Set("Initialize", Failing(BackendErrorKind::Request));
    auto heard = ListenForEverythingLoaded();
    bool overlaySeen = false;
    Launch();
    std::vector<double> starts;
    for (int second = 0; second < 90; ++second) {
        // Tries are noticed by comparing the count around a one-second step, so a recorded start
        // can be up to a second late.
        const int before = backend->script.Count("Initialize");
        StepSeconds(1);
        overlaySeen = overlaySeen || LoadingOverlayShown();
        if (backend->script.Count("Initialize") > before)
            starts.push_back(engine::Time::realtimeSinceStartup());
    }
    ASSERT_GE(starts.size(), 4u);
    EXPECT_LE(starts.size(), 6u) << "a four-second retry would have tried about twenty times";
    // Two gaps are needed for a comparison, so this begins at the third start. A gap must exceed
    // the one before by more than 2 s, a margin that absorbs the one-second sampling: after a gap
    // of 8 s, 11 passes and 10 does not.
    for (std::size_t i = 2; i < starts.size(); ++i)
        EXPECT_GT(starts[i] - starts[i - 1], starts[i - 1] - starts[i - 2] + 2) << "try " << i;
    EXPECT_FALSE(overlaySeen);
    // Each try ends in its own data-loaded event, whereas the everything-loaded listener is
    // dropped after the first.
    EXPECT_EQ(dataLoadedRuns, static_cast<int>(starts.size()));
    EXPECT_EQ(*heard, 1);
}

TEST_F(AccountControllerTest, RemoteSettingsAreAppliedWhenTheyArriveAfterLoading) {
    backend->script.Set("FetchRemoteSettings", Reply::AfterSeconds(3));
    // The category order arrives as JSON text inside a string value, while the cost is a plain
    // number, negative on purpose.
    backend->remoteValues = {{"game_category_order", R"({"GameCategoryOrder":["FrogGames"]})"},
                             {"SingleHintSilverNoteCost", -20}};
    int applied = 0;
    AccountController::OnRemoteSettingsApplied.SubscribeForever([&] { ++applied; });
    Launch();
    StepSeconds(1.5);
    ASSERT_TRUE(App::isLoggedIn);
    EXPECT_EQ(applied, 0);
    // The built-in cost holds until the reply arrives.
    EXPECT_EQ(Nilo::RemoteConfigValues.SingleHintSilverNoteCost, 100);

    StepSeconds(3);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Nilo::RemoteConfigValues.GameCategories,
              std::vector<Nilo::Enums::GameCategories>{Nilo::Enums::GameCategories::FrogGames});
    // A negative remote cost is raised to zero: -20 becomes 0.
    EXPECT_EQ(Nilo::RemoteConfigValues.SingleHintSilverNoteCost, 0);
}

TEST_F(AccountControllerTest, AnOlderBuildsProfileIsReadWithTheKeyInTheSettings) {
    Nilo::PlayerProfile saved;
    saved._TotalGamesWon = 9;
    const std::string text = engine::Json::Dump(saved.Serialize());
    // This key is needed only to produce the scrambled text. It has to be in place before
    // EncryptDecrypt runs and gone before Launch, so that the controller can get it from the
    // settings alone.
    ASSERT_TRUE(Nilo::LocalSaveFunctions::SetLegacyKey("4815162"));
    const std::string scrambled = Nilo::LocalSaveFunctions::EncryptDecrypt(text);
    Nilo::LocalSaveFunctions::Reset();  // the run starts with the built-in key
    // Written straight to the file, because the current Save would store the record in its own
    // form.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        Nilo::LocalSaveFunctions::GetPlatformSpecificPath() / "PlayerProfile.json", scrambled));
    ServiceDoors::settings().Set(AccountController::LegacySaveKeySetting, "4815162");
    connectivity->current = ConnectivityStatus::Offline;

    Launch();
    StepSeconds(0.55);
    ASSERT_TRUE(App::isLoggedIn);
    EXPECT_EQ(App::m_PlayerProfile->_TotalGamesWon, 9);
}

// The full game around the start-up: when the cloud copy could not be read, a save that would
// reach the cloud writes on the device only.
class AccountInGameTest : public AccountControllerTest {
protected:
    // The base constructor has already registered the back end and connectivity. The remaining
    // services are registered before the App is created, and the scenes get empty builders, which
    // is enough for loading them by name.
    AccountInGameTest() {
        ServiceDoors::Set(std::make_shared<engine::services::FakeProductAnalytics>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeAttribution>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeAppServices>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeSocialLogin>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeHaptics>());
        engine::SceneManager::Register("Boot", [](engine::Scene) {});
        engine::SceneManager::Register("Map", [](engine::Scene) {});
        engine::SceneManager::LoadScene("Map");
        Step();
        app = engine::GameObject::Create("App")->AddComponent<App>();
        engine::GameObject::Create("Saves")->AddComponent<Vesko::SaveManager>();
    }

    engine::Ref<App> app;
};

TEST_F(AccountInGameTest, AFailedCloudReadIsFollowedByNoCloudWrite) {
    const std::pair<const char*, BackendErrorKind> failures[] = {
        {"cloud-save error", BackendErrorKind::CloudSave},
        {"request error", BackendErrorKind::Request},
    };
    for (const auto& [name, kind] : failures) {
        SCOPED_TRACE(name);
        if (controller) engine::DestroyImmediate(controller->gameObject());
        // The flag is static and outlives the destroyed controller. Left true from the first pass,
        // it would make the assertion after the second launch pass without proving anything.
        App::isLoggedIn = false;
        backend->cloud["PlayerProfile"] = R"({"_TotalGamesWon":40})";
        backend->script.Next("Load", Failing(kind));

        Launch();
        StepSeconds(1);
        ASSERT_TRUE(App::isLoggedIn);
        EXPECT_TRUE(log.Contains("cloud saves stay off", LogLevel::Error));

        // Puts the App in the state where a save would go to the cloud as well. The merge test at
        // the end sets the same value and there the cloud is written, so an empty list here means
        // the write was held back.
        app->lastSavedOnline = 6;
        App::SaveAllData(false, true);
        StepFrames(3);
        EXPECT_TRUE(backend->saves.empty());
        EXPECT_EQ(backend->cloud.at("PlayerProfile"), R"({"_TotalGamesWon":40})");
        // Shows that the save did run and reached the device; otherwise the empty cloud list would
        // prove little.
        EXPECT_EQ(Nilo::LocalSaveFunctions::Load({"PlayerProfile"})["PlayerProfile"].state,
                  Nilo::RecordState::Found);
    }
}

TEST_F(AccountInGameTest, AfterAnOfflineStartNoSaveReachesTheCloudBeforeItsCopyIsRead) {
    connectivity->current = ConnectivityStatus::Offline;
    backend->cloud["PlayerProfile"] = R"({"_TotalGamesWon":40})";
    Launch();
    StepSeconds(0.55);
    ASSERT_TRUE(App::isLoggedIn);

    // The connection returns; the services come up but the cloud read is slow.
    connectivity->current = ConnectivityStatus::NetVerified;
    backend->script.Next("Load", Reply::Held());
    // From 0.55 s this leads to 5.05 s, past the watch's look at about 4.5 s. The restart has then
    // got as far as the held cloud read.
    StepSeconds(4.5);
    ASSERT_EQ(backend->state(), BackendState::Initialized);
    ASSERT_EQ(backend->script.Count("Load"), 1);

    app->lastSavedOnline = 6;
    App::SaveAllData(false, true);  // as on loss of focus
    StepFrames(3);
    EXPECT_TRUE(backend->saves.empty());

    // The cloud holds a profile of its own: it stays untouched until it has been merged.
    backend->script.ReleaseHeld();
    StepFrames(3);
    EXPECT_EQ(dataLoadedRuns, 2);
    // The cloud text has been read and is kept here for the merge. Having read it is not enough to
    // open cloud writes, as the repeated save below shows.
    EXPECT_EQ(controller->remoteProfile, R"({"_TotalGamesWon":40})");
    app->lastSavedOnline = 6;
    App::SaveAllData(false, true);
    StepFrames(3);
    EXPECT_TRUE(backend->saves.empty());
    EXPECT_FALSE(LoadingOverlayShown());
}

// The kept-aside copies of a record in the storage folder, by what they hold.
std::vector<std::string> KeptAside(const std::string& key) {
    std::vector<std::string> kept;
    for (const auto& entry :
         std::filesystem::directory_iterator(Nilo::LocalSaveFunctions::GetPlatformSpecificPath())) {
        const auto name = entry.path().filename().string();
        if (name.starts_with(key + ".json.unreadable") || name.starts_with(key + ".prefs.unreadable"))
            kept.push_back(*engine::Files::ReadAll(entry.path()));
    }
    // Directory iteration has no specified order, so the contents are sorted to make comparisons
    // stable.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Three records take different paths: the profile is intact, the levels are stored properly but
// hold text that is no record, and the local profile is raw text in the preferences.
TEST_F(AccountInGameTest, DamagedRecordsAreKeptAsideOnceAndThePlayThatFollowsIsSaved) {
    Nilo::PlayerProfile saved;
    saved._TotalGamesWon = 7;
    ASSERT_TRUE(Nilo::LocalSaveFunctions::Save(
        {{"PlayerProfile", engine::Json::Dump(saved.Serialize())}, {"PlayerLevel", "levels: none"}}));
    // Set directly in the preferences with no file beside it, which is why one copy is expected
    // for this record and two for the levels.
    engine::PlayerPrefs::SetString("PlayerLocalProfile", "%% not a record %%");
    connectivity->current = ConnectivityStatus::Offline;

    Launch();
    StepSeconds(0.55);
    ASSERT_TRUE(App::isLoggedIn);
    EXPECT_EQ(App::m_PlayerProfile->_TotalGamesWon, 7);
    EXPECT_TRUE(Nilo::PlayerLevels::_PlayerLevelsData.empty());
    // Save stores records compressed, and the copies kept aside are the stored bytes rather than
    // the readable text, so the expectation is compressed the same way.
    const auto stored = Nilo::LocalSaveFunctions::CompressString("levels: none");
    EXPECT_EQ(KeptAside("PlayerLevel"), (std::vector<std::string>{*stored, *stored}))
        << "the file and the preference entry";
    EXPECT_EQ(KeptAside("PlayerLocalProfile"), std::vector<std::string>{"%% not a record %%"});

    App::m_PlayerLocalProfile->SetAdCount("watch_three", 2);
    App::SaveAllData(true, false);

    // The next start reads what was played and keeps nothing more aside.
    const auto loaded =
        Nilo::LocalSaveFunctions::Load({"PlayerProfile", "PlayerLevel", "PlayerLocalProfile"},
                                       {{"PlayerLocalProfile", &Nilo::PlayerLocalProfile::ReadsAsRecord},
                                        {"PlayerLevel", &Nilo::PlayerLevels::ReadsAsRecord}});
    // The empty levels saved after the damaged start are a valid record, and they have replaced
    // the unreadable text.
    EXPECT_EQ(loaded.at("PlayerLevel").text, "{}");
    Nilo::PlayerLocalProfile device;
    device.DeserializeText(loaded.at("PlayerLocalProfile").text);
    EXPECT_EQ(device.GetAdCount("watch_three"), 2);
    EXPECT_NE(loaded.at("PlayerProfile").text.find("\"_TotalGamesWon\":7"), std::string::npos);
    // Still two copies and one, as after the first start: the new load found nothing more to set
    // aside.
    EXPECT_EQ(KeptAside("PlayerLevel").size(), 2u);
    EXPECT_EQ(KeptAside("PlayerLocalProfile").size(), 1u);
}

}  // namespace

namespace {

TEST_F(AccountInGameTest, AFoundCloudProfileIsMergedBeforeLoadingFinishesAndThenSavedBack) {
    // Added before Launch so that the merge has a runner in the scene.
    app->gameObject()->AddComponent<Nilo::CoroutineRunner>();
    backend->cloud["PlayerProfile"] = R"({"_PlayerEconomy":{"GOLD_NOTES":300}})";
    backend->cloud["PlayerLevel"] = "{}";

    Launch();
    // The cloud answers at once, so the read is over soon after 0.5 s. Loading that is still
    // unfinished at 1 s is therefore waiting for the merge, and cloud writes are closed for the
    // same reason.
    StepSeconds(1);
    EXPECT_FALSE(App::isLoggedIn) << "loading finishes once the cloud profile is merged";
    EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());
    StepSeconds(1.5);
    ASSERT_TRUE(App::isLoggedIn);
    EXPECT_EQ(App::m_PlayerProfile->_PlayerEconomy.Get(Nilo::Enums::Currency::GOLD_NOTES), 300);
    EXPECT_TRUE(CloudSaveFunctions::WritesAllowed());
    EXPECT_FALSE(LoadingOverlayShown());

    // The merged balance saves itself a second later, and this time the cloud gets it.
    app->lastSavedOnline = 6;
    StepSeconds(1.2);
    // This is the proof of a write: the cloud held 300 notes from the start, so the balance
    // checked below would match even if nothing had been sent.
    ASSERT_FALSE(backend->saves.empty());
    const auto saved = engine::Json::Parse(backend->cloud.at("PlayerProfile"));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value["_PlayerEconomy"]["GOLD_NOTES"], 300);
}

}  // namespace
