/*
 * Checks the step that shows an interstitial after a level, including the one-time notice that
 * comes before the first ad. The step runs on the routine queue with the level's follow-up queued
 * behind it, so followedUp tells whether the step has ended. The placements are read back from the
 * fake SDK's journal, and the _AdInformed flag in the profile decides whether the notice is shown.
 * Tests about the ad alone set that flag first, or the step would stop and wait for a tap.
 */
#include <string>
#include <vector>

#include "app/CoroutineRunner.h"
#include "app/Enums.h"
#include "platform/system/PlayerPrefs.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "services/AdManager.h"
#include "services/AdPresentation.h"
#include "services/AdTestBed.h"

namespace {

using engine::services::AdFormat;
using Nilo::Enums::GameWinState;
using Services::Ads::AdManager;

constexpr const char* kCta = "PopupCanvas/PopupParent/GenericPopup/Frame/CTA";

class AdPresentationTest : public testing_support::AdTestBed {
protected:
    AdPresentationTest() { StartAds(); }

    // The step on the routine queue with the level's follow-up behind it, as the level hooks
    // queue them.
    void FinishLevel(GameWinState state) {
        // Cleared here so that one test can finish several levels. The second queue entry runs
        // only when the step before it is over, which makes the flag a sign of a released queue.
        followedUp = false;
        auto& queue = *Nilo::CoroutineRunner::instance;
        queue.AddQueue(Nilo::PostLevelAdStep(state), true);
        queue.AddQueue([this] { followedUp = true; }, true);
        StepFrames(2);
    }
    std::vector<std::string> Shows() const {
        std::vector<std::string> shows;
        // The placement is the last word of a "Show interstitial" line, so the text after the last
        // space is kept and other journal lines are passed over.
        for (auto& line : ads->journal)
            if (line.rfind("Show interstitial", 0) == 0) shows.push_back(line.substr(line.rfind(' ') + 1));
        return shows;
    }
    bool NoticeShown() const { return PopupTitle() == "Nilo needs your support"; }

    bool followedUp = false;
};

TEST_F(AdPresentationTest, TheFirstAdIsAnnouncedOnceThenShownUnderTheOutcomesPlacement) {
    MakeReady(AdFormat::Interstitial);
    FinishLevel(GameWinState::Win);
    StepSeconds(1.2);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(ui.ReadText(std::string(kCta) + "/Text"), "Sure!");
    // The flag is already set while the notice is on screen, before the player taps.
    EXPECT_TRUE(profile()._AdInformed);
    EXPECT_EQ(analytics->EventsNamed("screen_first_ad").size(), 1u);
    EXPECT_TRUE(Shows().empty());
    EXPECT_FALSE(followedUp);  // the queue waits behind the notice

    ASSERT_TRUE(ui.Tap(kCta));
    StepFrames(3);
    EXPECT_EQ(Shows(), (std::vector<std::string>{"INTER_AFTER_COMPLETE_LEVEL"}));
    EXPECT_TRUE(ads->isShowing());
    EXPECT_TRUE(followedUp);  // on screen is enough: the step does not wait for the close
    ads->Close();
    StepSeconds(1.2);

    // The next ad comes without the notice.
    MakeReady(AdFormat::Interstitial);
    // The first ad has just restarted the timer, so five games are added to meet the pacing rule
    // by count without moving the clock.
    for (int i = 0; i < 5; ++i) profile()._GameTracker.IncrementStat(Nilo::StatType::GamesWonAd);
    FinishLevel(GameWinState::Lose);
    StepSeconds(1.2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Shows(), (std::vector<std::string>{"INTER_AFTER_COMPLETE_LEVEL", "INTER_AFTER_FAIL_LEVEL"}));
    EXPECT_TRUE(followedUp);
}

TEST_F(AdPresentationTest, TheLevelHooksRunTheStepOnlyFromTheGateOn) {
    profile()._AdInformed = true;
    MakeReady(AdFormat::Interstitial);
    using Nilo::UserFunctions;
    const auto game = Nilo::Enums::MainGames::WordPuzzles;
    // Three losses and four wins make seven finished levels, but the gate looks at wins, so the
    // step must not run yet.
    for (int i = 0; i < 3; ++i) UserFunctions::UserLostLevel(game);
    for (int i = 0; i < 4; ++i) UserFunctions::UserCompletedGame(game);
    StepSeconds(3);
    EXPECT_TRUE(Shows().empty());  // four wins: below the gate, losses or not

    UserFunctions::UserCompletedGame(game);  // the fifth
    StepSeconds(3);
    EXPECT_EQ(Shows(), (std::vector<std::string>{"INTER_AFTER_COMPLETE_LEVEL"}));
    ads->Close();
    StepFrames(2);
    MakeReady(AdFormat::Interstitial);
    // Without a stored display time the pacing rule allows an ad at once. Otherwise the loss would
    // come too soon after the previous ad and nothing would show.
    engine::PlayerPrefs::DeleteKey(AdManager::_lastShownInterstitialAdKey);
    UserFunctions::UserLostLevel(game);
    StepSeconds(1);
    EXPECT_EQ(Shows(), (std::vector<std::string>{"INTER_AFTER_COMPLETE_LEVEL", "INTER_AFTER_FAIL_LEVEL"}));
}

TEST_F(AdPresentationTest, EachOutcomeHasItsPlacement) {
    profile()._AdInformed = true;
    const std::pair<GameWinState, const char*> cases[] = {{GameWinState::Win, "INTER_AFTER_COMPLETE_LEVEL"},
                                                          {GameWinState::Lose, "INTER_AFTER_FAIL_LEVEL"}};
    for (auto [state, placement] : cases) {
        SCOPED_TRACE(placement);
        // Shows reads the whole journal, so it is emptied for each case to leave only that case's
        // placement.
        ads->journal.clear();
        engine::PlayerPrefs::DeleteKey(AdManager::_lastShownInterstitialAdKey);
        MakeReady(AdFormat::Interstitial);
        FinishLevel(state);
        StepFrames(2);
        EXPECT_EQ(Shows(), (std::vector<std::string>{placement}));
        EXPECT_TRUE(followedUp);
        ads->Close();
        StepFrames(2);
    }
}

TEST_F(AdPresentationTest, WithNoInterstitialLoadedNothingShowsAndTheNoticeWaitsForALaterLevel) {
    // With no ad ready the step must end without the notice and leave _AdInformed unset; setting
    // it here would use up the announcement on a level that had no ad.
    FinishLevel(GameWinState::Win);
    StepSeconds(1.2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(profile()._AdInformed);
    EXPECT_TRUE(Shows().empty());
    EXPECT_TRUE(followedUp);
    // The check started a load, so the next level has its ad, and its notice.
    FinishLevel(GameWinState::Win);
    StepSeconds(1.2);
    EXPECT_TRUE(NoticeShown());
}

TEST_F(AdPresentationTest, ASilentSdkEndsTheStepByTheTimeOutAndTheQueueGoesOn) {
    profile()._AdInformed = true;
    MakeReady(AdFormat::Interstitial);
    ads->answers = false;
    FinishLevel(GameWinState::Lose);
    // Half a second before the limit the queue is still held, and half a second after it the step
    // has given up and the follow-up has run.
    StepSeconds(AdManager::FirstReportSeconds - 0.5);
    EXPECT_FALSE(followedUp);
    StepSeconds(1);
    EXPECT_TRUE(followedUp);
}

TEST_F(AdPresentationTest, ANoticeClosedAnotherWayEndsItsWait) {
    MakeReady(AdFormat::Interstitial);
    FinishLevel(GameWinState::Win);
    StepSeconds(1.2);
    ASSERT_TRUE(NoticeShown());
    // The popup is closed without its button being pressed. The step waits for the notice to go,
    // not for the tap, so the ad still shows and the queue moves on.
    registry->CloseGenericPopup();
    StepFrames(3);
    EXPECT_EQ(Shows(), (std::vector<std::string>{"INTER_AFTER_COMPLETE_LEVEL"}));
    EXPECT_TRUE(followedUp);
}

TEST_F(AdPresentationTest, AStepStoppedWhileWaitingLeavesNoHandlerBehind) {
    profile()._AdInformed = true;
    MakeReady(AdFormat::Interstitial);
    // Without an answer the step stays waiting with its handler registered. Destroying the runner
    // stops it there, and the count of 0 shows that the handler went with it.
    ads->answers = false;
    FinishLevel(GameWinState::Win);
    engine::DestroyImmediate(Nilo::CoroutineRunner::instance->gameObject());
    StepFrames(2);
    EXPECT_EQ(manager().OnInterstitialStateChanged.Count(), 0);
    StepSeconds(AdManager::FirstReportSeconds + 1);  // the time-out finds nobody to tell
}

}  // namespace
