/*
 * Drives the ad manager against a fake ad SDK and checks its effects on stored preferences, player
 * stats, analytics, attribution, sound and listeners. A test usually starts the ads, makes one
 * ready, asks for a show and then steps the frame loop, since the SDK's reports are handled on a
 * step; a refused show is reported without one. Two pieces of state decide the pacing of
 * interstitials: the display time kept in PlayerPrefs and the GamesWonAd count. The timing tests
 * stop the game's time scale to prove that loads, retries and time-outs run on unscaled time.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/system/PlayerPrefs.h"
#include "player/PlayerProfile.h"
#include "services/AdManager.h"
#include "services/AdTestBed.h"
#include "services/RemoteConfigValues.h"

namespace {

using engine::services::AdFormat;
using Services::Ads::AdCallbacks;
using Services::Ads::AdManager;
using State = AdCallbacks::InterstitalState;
using Nilo::StatType;

class AdManagerTest : public testing_support::AdTestBed {
protected:
    int Stat(StatType type) { return profile()._GameTracker.GetStatValue(type); }
    // Counts requests from the fake SDK's journal. The rfind from position 0 matches only at the
    // start of a line, so an entry that merely contains the words is not counted.
    long Loads(AdFormat format) const {
        const std::string prefix = format == AdFormat::Rewarded ? "Load rewarded" : "Load interstitial";
        return std::count_if(ads->journal.begin(), ads->journal.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
    // A handler that writes what it hears.
    void Listen(std::shared_ptr<void> owner) {
        // The registration is tied to the owner, so a test must keep the owner alive as long as it
        // wants to hear reports. All listeners write to the same list, so two owners give two
        // entries for one report.
        manager().OnInterstitialStateChanged.Add(
            owner, [this](State s) { heard.push_back(engine::EnumNames<State>::ToName(s)); });
    }
    std::vector<std::string> heard;
};

// One row of the pacing table. No stored value means the key is deleted, which differs from a key
// stored with empty text, and the stored "T" is replaced by the number, so "T s" becomes a number
// with text behind it.
struct PacingCase {
    const char* name;
    std::optional<std::string> stored;  // "T" is the display time kStart
    std::int64_t secondsLater;
    int gamesSinceAd;
    bool expected;
};

TEST_F(AdManagerTest, ThePacingRuleReadsTheStoredTimeAndTheGameCount) {
    // Text that is not wholly a positive number counts as no earlier ad, so the show is allowed.
    // With a valid time, more than 240 s must have passed (240 is refused, 241 allowed) or five
    // games must have been won since the ad (4 is refused, 5 allowed). A time far in the future
    // keeps the timer shut.
    const PacingCase cases[] = {
        {"fresh install", std::nullopt, 0, 0, true},
        {"empty text", "", 0, 0, true},
        {"not a number", "abc", 0, 0, true},
        {"zero", "0", 0, 0, true},
        {"negative", "-5", 0, 0, true},
        {"trailing text", "T s", 0, 0, true},
        {"timer not yet out", "T", 240, 0, false},
        {"timer out one second later", "T", 241, 0, true},
        {"enough games whatever the time", "T", 1, 5, true},
        {"one game short", "T", 1, 4, false},
        {"a time far in the future", "9223372036854775807", 241, 0, false},
    };
    StartAds();
    MakeReady(AdFormat::Interstitial);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            std::string text = *c.stored;
            if (auto at = text.find('T'); at != std::string::npos)
                text.replace(at, 1, std::to_string(kStart));
            engine::PlayerPrefs::SetString(AdManager::_lastShownInterstitialAdKey, text);
        } else {
            engine::PlayerPrefs::DeleteKey(AdManager::_lastShownInterstitialAdKey);
        }
        SetNow(kStart + c.secondsLater);
        // The count is reset for each row; otherwise games from an earlier row would add up and
        // open the gate by themselves.
        profile()._GameTracker.ResetStat(StatType::GamesWonAd);
        for (int i = 0; i < c.gamesSinceAd; ++i) profile()._GameTracker.IncrementStat(StatType::GamesWonAd);
        EXPECT_EQ(manager().CanShowInterstitial(""), c.expected);
    }
}

TEST_F(AdManagerTest, NoInterstitialBeforeConfigurationAndOneFetchForTwoAsks) {
    // The ad is ready before anything is configured, so the refusal can only come from the missing
    // configuration.
    MakeReady(AdFormat::Interstitial);
    EXPECT_FALSE(manager().CanShowInterstitial(""));  // not configured yet

    StartAds();
    // With nothing loaded, the first check starts a load and answers no. The second check must
    // find that load under way and not ask again, hence one request in the journal.
    ads->SetReady(AdFormat::Interstitial, kInterstitialUnit, false);
    EXPECT_FALSE(manager().CanShowInterstitial(""));
    EXPECT_FALSE(manager().CanShowInterstitial(""));
    Step();
    Step();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
    EXPECT_TRUE(manager().CanShowInterstitial(""));
    // The loaded ad is told to the crash reporter.
    EXPECT_EQ(appServices->crashKeys["FakeNetwork"], "FakeDsp");
    ASSERT_FALSE(appServices->crashLog.empty());
    EXPECT_EQ(appServices->crashLog.back(),
              "FakeNetwork : FakeDsp : INTER : fake-creative : fake-network-placement");
}

TEST_F(AdManagerTest, AnInterstitialSilencesCountsAndRestartsThePacingThenGivesTheSoundBack) {
    StartAds();
    MakeReady(AdFormat::Interstitial);
    // Gives the count and the clock values that differ from those after a show, so the reset to 0
    // and the new stored time can be seen.
    profile()._GameTracker.IncrementStat(StatType::GamesWonAd);
    SetNow(kStart + 1000);
    auto other = std::make_shared<int>(0);
    Listen(other);
    auto owner = std::make_shared<int>(0);
    Listen(owner);
    Listen(owner);  // the same handler twice hears each report once

    ASSERT_TRUE(manager().ShowInterstitial("INTER_AFTER_COMPLETE_LEVEL"));
    Step();
    // Three registrations but two owners, so the report is heard twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"DidShow", "DidShow"}));
    auto shows = analytics->EventsNamed("ad_show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].properties["ad_placement"], "INTER_AFTER_COMPLETE_LEVEL");
    EXPECT_EQ(Stat(StatType::InterstitialAdsSeen), 1);
    EXPECT_EQ(Stat(StatType::GamesWonAd), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AdManager::_lastShownInterstitialAdKey),
              std::to_string(kStart + 1000));
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_TRUE(engine::Screen::keepAwake());
    EXPECT_EQ(haptics->focusNotices.back(), false);

    // With game time stopped, the sound can come back only through a wait on unscaled time. It is
    // still off one step after the close and back 0.05 s later.
    engine::Time::SetTimeScale(0);
    ads->Close();
    Step();
    EXPECT_EQ(heard.size(), 2u);  // one-shot: the close reaches nobody who heard the show
    EXPECT_FALSE(engine::Screen::keepAwake());
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    StepSeconds(0.05);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(AdManagerTest, ARefusedShowReportsAnErrorToItsWaiterAtOnce) {
    StartAds();  // nothing loaded yet
    // The owner is a temporary that is gone when the statement ends, so this handler must stay
    // silent and only the second listener's entry may appear.
    Listen(std::make_shared<int>(0));
    auto waiter = std::make_shared<int>(0);
    Listen(waiter);
    EXPECT_FALSE(manager().ShowInterstitial("INTER_AFTER_FAIL_LEVEL"));
    EXPECT_EQ(heard, (std::vector<std::string>{"DidError"}));  // the released handler was dropped
}

TEST_F(AdManagerTest, ABackgroundLoadFailureIsNotTheReportOfTheShowUnderWay) {
    StartAds();
    MakeReady(AdFormat::Interstitial);
    auto waiter = std::make_shared<int>(0);
    Listen(waiter);
    // The SDK accepts the show but reports nothing by itself, which lets the test raise the
    // reports by hand in the order it needs.
    ads->answers = false;
    ASSERT_TRUE(manager().ShowInterstitial("INTER_AFTER_COMPLETE_LEVEL"));
    // A failed load for the same ad unit arrives while the show is pending. If it were taken as
    // the show's result, the one-shot listener would be used up by an error and miss the DidShow
    // that follows.
    ads->interstitial.loadFailed.Raise(kInterstitialUnit, {204, "no fill"});
    Step();
    EXPECT_TRUE(heard.empty());
    ads->interstitial.displayed.Raise({kInterstitialUnit});
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"DidShow"}));
}

TEST_F(AdManagerTest, AShowTheSdkNeverAnswersCountsAsFailedAfterTheFirstReportTime) {
    StartAds();
    MakeReady(AdFormat::Interstitial);
    auto waiter = std::make_shared<int>(0);
    Listen(waiter);
    ads->answers = false;
    engine::Time::SetTimeScale(0);  // real time, not game time
    ASSERT_TRUE(manager().ShowInterstitial("INTER_AFTER_COMPLETE_LEVEL"));
    // The two waits end half a second before and half a second after the limit, so the error must
    // come from the time-out itself.
    StepSeconds(AdManager::FirstReportSeconds - 0.5);
    EXPECT_TRUE(heard.empty());
    StepSeconds(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"DidError"}));
    engine::Time::SetTimeScale(1);
}

TEST_F(AdManagerTest, LoadsAndRetriesFollowTheirTimesOnTheUnscaledClock) {
    // Counting from the first failed rewarded load, the checks fall at 1.9 s and 2.1 s around its
    // retry after 2 s, then at 5.1 s for the first interstitial load, and at 9.9 s and 10.2 s
    // around the interstitial's retry.
    engine::Time::SetTimeScale(0);
    ads->fills = false;
    manager();
    Step();  // the SDK has started: the rewarded ad is asked for at once
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
    manager().Configure();
    StepSeconds(1.9);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2);  // 2 s after the failure
    EXPECT_EQ(Loads(AdFormat::Interstitial), 0);
    StepSeconds(3);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);  // 5 s after configuring
    StepSeconds(4.8);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
    StepSeconds(0.3);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2);  // 5 s after its failure

    ads->fills = true;
    // Rewarded retries come 2 s apart, so 2.1 s is enough for one more, which now succeeds.
    StepSeconds(2.1);
    ASSERT_TRUE(manager().IsRewardReady());
    // The number of retries so far does not matter here, so the load after the close is checked as
    // a difference.
    const long before = Loads(AdFormat::Rewarded);
    ASSERT_NE(manager().ShowRewardAd("REWARDED_ORDINARY_BOX"), 0u);
    ads->Close();
    Step();
    EXPECT_EQ(Loads(AdFormat::Rewarded), before + 1);  // at once after the close
    engine::Time::SetTimeScale(1);
}

TEST_F(AdManagerTest, WithoutAdUnitsNothingIsAskedForOrRetried) {
    // Default settings carry no ad units and must be in place before the ads start. The 12 s
    // outlast the 5 s before a first interstitial load and several of the 2 s rewarded retries.
    engine::services::ServiceDoors::Set(engine::services::ServiceSettings{});
    StartAds();
    StepSeconds(12);
    EXPECT_EQ(Loads(AdFormat::Rewarded) + Loads(AdFormat::Interstitial), 0);
    EXPECT_FALSE(manager().CanShowInterstitial(""));
    EXPECT_FALSE(manager().IsRewardReady());
}

TEST_F(AdManagerTest, RevenueIsReportedWithThePlacementOfItsAdUnit) {
    StartAds();
    MakeReady(AdFormat::Interstitial);
    MakeReady(AdFormat::Rewarded);
    ASSERT_TRUE(manager().ShowInterstitial("INTER_AFTER_FAIL_LEVEL"));
    // No step is taken between the two shows, so the interstitial's revenue is checked after the
    // rewarded show has begun. It must still carry its own placement and not that of the latest
    // show.
    ads->Close();
    ASSERT_NE(manager().ShowRewardAd("REWARDED_SONG_UNLOCK"), 0u);
    Step();
    ASSERT_EQ(attribution->adRevenue.size(), 2u);
    EXPECT_EQ(attribution->adRevenue[0].placement, "INTER_AFTER_FAIL_LEVEL");
    EXPECT_EQ(attribution->adRevenue[0].adUnit, kInterstitialUnit);
    EXPECT_EQ(attribution->adRevenue[1].placement, "REWARDED_SONG_UNLOCK");
    EXPECT_EQ(attribution->adRevenue[1].currency, "USD");
    ASSERT_EQ(attribution->events.size(), 2u);
    EXPECT_EQ(attribution->events[0].token, "adrev1");
}

TEST_F(AdManagerTest, CallbacksRaisedOnAWorkerAreHandledOnTheMainThreadInOrder) {
    StartAds();
    MakeReady(AdFormat::Rewarded);
    ads->callbacksOnOtherThread = true;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> reports;
    bool offMain = false;
    // Keeps the handler registered until the end of the test, as reports may arrive many steps
    // later.
    auto owner = std::make_shared<int>(0);
    manager().OnRewardStateChanged.Add(owner, [&](const AdCallbacks::RewardStateChange& change) {
        offMain |= std::this_thread::get_id() != mainThread;
        reports.push_back(engine::EnumNames<AdCallbacks::RewardState>::ToName(change.state));
    });
    const auto session = manager().ShowRewardAd("REWARDED_MAP_BALLOON");
    ads->Close(true);
    // The worker runs in real time, so the loop really sleeps between steps. It ends on the third
    // report or after 200 rounds, about 0.4 s of sleep, so a lost report fails the test instead of
    // hanging it.
    for (int i = 0; i < 200 && reports.size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    EXPECT_FALSE(offMain);
    EXPECT_EQ(reports, (std::vector<std::string>{"DidShow", "DidReward", "DidDismiss"}));
    EXPECT_NE(session, 0u);
    // A rewarded ad restarts the interstitial timer too, but does not count as an interstitial
    // seen.
    EXPECT_EQ(engine::PlayerPrefs::GetString(AdManager::_lastShownInterstitialAdKey), std::to_string(kStart));
    EXPECT_EQ(profile()._GameTracker.GetStatValue(StatType::InterstitialAdsSeen), 0);
}

TEST_F(AdManagerTest, TheLoadedPlayerDataAndTheHubMapControllerEachSetUpInterstitials) {
    Nilo::App::OnPlayerDataLoaded.Raise();
    EXPECT_TRUE(manager().IsInterstitialConfigured());

    // Drops the manager configured by the event, so the second check can pass only if the map
    // controller configures the new one.
    AdManager::ResetStatics();
    engine::GameObject::Create("Map")->AddComponent<Nilo::MapController>();
    EXPECT_TRUE(manager().IsInterstitialConfigured());
    StepSeconds(AdManager::InterstitialRetrySeconds + 0.1);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);  // the first load, once, 5 s after
}

TEST_F(AdManagerTest, TheRegistryOpensTheMediationDebugger) {
    StartAds();
    registry->AdTest();
    EXPECT_EQ(ads->journal.back(), "ShowMediationDebugger");
}

TEST_F(AdManagerTest, TheSdkStartsWithTheSettingsAndTheGamesConsentChoices) {
    StartAds();
    ASSERT_TRUE(ads->settings);
    EXPECT_EQ(ads->settings->sdkKey, "test-sdk-key");
    EXPECT_FALSE(ads->settings->userId.empty());
    EXPECT_TRUE(ads->settings->hasUserConsent);
    EXPECT_FALSE(ads->settings->ageRestrictedUser);
    EXPECT_FALSE(ads->settings->doNotSell);
}

}  // namespace
