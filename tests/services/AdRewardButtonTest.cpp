/*
 * Checks which callbacks a rewarded-ad button runs for the reports of the show it started. The
 * fixture puts two buttons on one shared ad manager, and the fake SDK is told when to reward,
 * close, fail or stay silent. Each show has a session number, and a button reacts only to reports
 * of its own session, which separates a late reward from the show after it. Callbacks append to a
 * trace, so the tests compare both what ran and in which order.
 */
#include <string>
#include <vector>

#include "app/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/system/PlayerPrefs.h"
#include "services/AdManager.h"
#include "services/AdRewardButton.h"
#include "services/AdTestBed.h"

namespace {

using engine::services::AdFormat;
using Nilo::AdRewardButton;
using Services::Ads::AdCallbacks;
using Services::Ads::AdManager;

class AdRewardButtonTest : public testing_support::AdTestBed {
protected:
    AdRewardButtonTest() {
        StartAds();
        // Both buttons listen to the same manager, so the second one shows whether a report
        // reaches a button that did not start the ad.
        first = engine::GameObject::Create("HintButton")->AddComponent<AdRewardButton>();
        second = engine::GameObject::Create("SpinButton")->AddComponent<AdRewardButton>();
    }

    // Presses the button as a screen does, writing "<name> reward" and "<name> close" to the trace.
    bool Press(AdRewardButton* button, const std::string& name) {
        // An ad is made ready before every press, so a press that starts nothing is not refused
        // for want of a loaded ad.
        MakeReady(AdFormat::Rewarded);
        return button->HandleRewardAd(
            Nilo::Config::Placements::REWARDED_WORD_PUZZLE_HINT,
            [this, name](const AdCallbacks::RewardStateChange&) { trace.push_back(name + " reward"); },
            [this, name](const AdCallbacks::RewardStateChange&) { trace.push_back(name + " close"); });
    }
    bool NoAdsPopupShown() const { return PopupTitle() == "No videos right now"; }

    AdRewardButton* first = nullptr;
    AdRewardButton* second = nullptr;
    std::vector<std::string> trace;
};

// What happens on the SDK's side, in order, between steps of the frame loop.
enum class Sdk {
    // The first press of a case, which must be accepted.
    Press,
    // A later press, which first lets ads display again. It may be refused while a show is still
    // on, so its result is left unchecked and the trace decides.
    PressAgain,
    Reward,
    Close,
    CloseWithReward,
    // A setting and not an event: it must stand before the press whose display is to fail.
    FailDisplay,
    // Stops the SDK from answering and lasts until the next case, so a show started after it can
    // end only by the time-out.
    Hang,
    Wait50ms,
    Wait200ms,
    TimeOut
};

// One scripted case: the steps to play, the exact callbacks expected in order, and whether the
// popup about missing videos is up at the end.
struct Sequence {
    const char* name;
    std::vector<Sdk> steps;
    std::vector<std::string> trace;
    bool noAdsPopup;
};

TEST_F(AdRewardButtonTest, ReportSequencesGiveTheCallbackTrace) {
    // In the late reward case the first show closes and gives "hint close". The SDK then goes
    // silent, a second show starts and the first show's reward arrives. It matches neither a
    // payout for the second show nor its close, so nothing is added, and the time-out of the
    // second show brings up the popup.
    const Sequence cases[] = {
        {"reward then close", {Sdk::Press, Sdk::CloseWithReward}, {"hint reward", "hint close"}, false},
        {"closed without the reward", {Sdk::Press, Sdk::Close}, {"hint close"}, false},
        {"a reward 0.05 s after the close",
         {Sdk::Press, Sdk::Close, Sdk::Wait50ms, Sdk::Reward},
         {"hint close", "hint reward"},
         false},
        {"a reward 0.2 s after the close still pays",
         {Sdk::Press, Sdk::Close, Sdk::Wait200ms, Sdk::Reward},
         {"hint close", "hint reward"},
         false},
        {"a failed display pays nothing and closes nothing",
         {Sdk::FailDisplay, Sdk::Press, Sdk::Wait200ms},
         {},
         true},
        {"a failed display, then a press that pays once",
         {Sdk::FailDisplay, Sdk::Press, Sdk::PressAgain, Sdk::CloseWithReward},
         {"hint reward", "hint close"},
         true},
        {"a double press pays once",
         {Sdk::Press, Sdk::PressAgain, Sdk::CloseWithReward},
         {"hint reward", "hint close"},
         false},
        {"the last show's reward, late, does not pay the next one",
         {Sdk::Press, Sdk::Close, Sdk::Hang, Sdk::PressAgain, Sdk::Reward, Sdk::TimeOut},
         {"hint close"},
         true},
        {"two ads in a row each pay once",
         {Sdk::Press, Sdk::CloseWithReward, Sdk::PressAgain, Sdk::CloseWithReward},
         {"hint reward", "hint close", "hint reward", "hint close"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // All cases share one popup and one fake SDK, so the leftovers of the previous case are
        // cleared; a popup still open would spoil the check at the end.
        registry->CloseGenericPopup();
        ads->displays = true;
        ads->answers = true;
        for (Sdk step : c.steps) {
            switch (step) {
                case Sdk::FailDisplay:
                    ads->displays = false;
                    break;
                case Sdk::Press:
                    EXPECT_TRUE(Press(first, "hint"));
                    break;
                case Sdk::Hang:
                    ads->answers = false;
                    break;
                case Sdk::PressAgain:
                    ads->displays = true;
                    Press(first, "hint");
                    break;
                case Sdk::TimeOut:
                    StepSeconds(AdManager::FirstReportSeconds + 0.1);
                    break;
                case Sdk::Reward:
                    ads->Reward();
                    break;
                case Sdk::Close:
                    ads->Close(false);
                    break;
                case Sdk::CloseWithReward:
                    ads->Close(true);
                    break;
                case Sdk::Wait50ms:
                    StepSeconds(0.05);
                    break;
                case Sdk::Wait200ms:
                    StepSeconds(0.2);
                    break;
            }
            // Two frames after each step let the reports be handled before the next one comes, so
            // a double press is two presses on separate frames.
            StepFrames(2);
        }
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(NoAdsPopupShown(), c.noAdsPopup);
        // Whatever the sequence, the manager must not be left believing that a rewarded ad is on,
        // or the next case could not start its show.
        EXPECT_FALSE(manager().IsRewardShowing());
    }
}

TEST_F(AdRewardButtonTest, WithNoAdLoadedThePopupExplainsAndNothingIsHeld) {
    ads->SetReady(AdFormat::Rewarded, kRewardedUnit, false);
    bool ran = false;
    EXPECT_FALSE(first->HandleRewardAd(
        "REWARDED_ORDINARY_BOX", [&](const auto&) { ran = true; }, [&](const auto&) { ran = true; }));
    StepSeconds(1.2);
    EXPECT_TRUE(NoAdsPopupShown());
    EXPECT_EQ(registry->_GenericPopup->_CtaText->text(), "Okay");
    EXPECT_FALSE(registry->_GenericPopup->_CTAClose->gameObject()->activeSelf());
    EXPECT_EQ(analytics->EventsNamed("screen_no_rewarded_ads_available").size(), 1u);
    // A refused press must leave no callbacks on the button. Otherwise the close with a reward
    // raised below could pay for an ad that was not shown.
    EXPECT_FALSE(first->RewardCallback);
    EXPECT_FALSE(first->DidDismissCallback);
    ads->Close(true);
    Step();
    EXPECT_FALSE(ran);
}

TEST_F(AdRewardButtonTest, OnlyTheButtonThatStartedTheAdHearsItsReports) {
    std::vector<std::string> secondHeard;
    ASSERT_TRUE(Press(first, "hint"));
    // Set directly and without a show, so the second button has a callback ready but no session
    // that matches the report.
    second->RewardCallback = [&](const auto&) { secondHeard.push_back("reward"); };
    ads->Close(true);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"hint reward", "hint close"}));
    EXPECT_TRUE(secondHeard.empty());

    // A report of some other show reaches neither.
    ASSERT_TRUE(Press(first, "hint"));
    // A session number 100 higher belongs to no show of this button. The trace stays at 2 entries,
    // and the true reports of the second show then bring it to 4.
    manager().UpdateRewardState(AdCallbacks::RewardState::DidReward, first->session() + 100);
    Step();
    EXPECT_EQ(trace.size(), 2u);
    ads->Close(true);
    Step();
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(AdRewardButtonTest, ADisabledButtonHearsNothingUntilItIsEnabledAgain) {
    ASSERT_TRUE(Press(first, "hint"));
    Step();
    // The close arrives while the button is off and is lost to it, not kept for later: after
    // enabling, the trace holds the reward alone. The button still remembers its session, so that
    // late reward pays.
    first->gameObject()->SetActive(false);
    ads->Close(false);
    Step();
    EXPECT_TRUE(trace.empty());
    first->gameObject()->SetActive(true);
    ads->Reward();  // the same show's reward, late
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"hint reward"}));
}

TEST_F(AdRewardButtonTest, ACallbackGoesWithItsButton) {
    int paid = 0;
    ASSERT_TRUE(first->HandleRewardAd("REWARDED_ORDINARY_BOX", [&](const auto&) { ++paid; }));
    // The button goes while its ad is on screen. The reward must then run nothing, since the
    // callback may refer to a screen that went with the button, and its listener must leave the
    // manager.
    engine::DestroyImmediate(first->gameObject());
    ads->Close(true);
    Step();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(manager().OnRewardStateChanged.Count(), 1);  // the second button only
}

TEST_F(AdRewardButtonTest, APayoutRestartsThePacingClocksButCountsNoInterstitial) {
    // Moves the clock 77 s past the start, so the stored time can be told from the one written at
    // the start of the ads.
    SetNow(kStart + 77);
    profile()._GameTracker.IncrementStat(Nilo::StatType::GamesWonAd);
    ASSERT_TRUE(Press(first, "hint"));
    ads->Close(true);
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetString(AdManager::_lastShownInterstitialAdKey),
              std::to_string(kStart + 77));
    // A rewarded payout puts off the next interstitial on both measures, the stored time and the
    // games won, while the count of interstitials seen stays at 0.
    EXPECT_EQ(profile()._GameTracker.GetStatValue(Nilo::StatType::GamesWonAd), 0);
    EXPECT_EQ(profile()._GameTracker.GetStatValue(Nilo::StatType::InterstitialAdsSeen), 0);
    auto shows = analytics->EventsNamed("ad_show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].properties["ad_placement"], "REWARDED_WORD_PUZZLE_HINT");
}

}  // namespace
