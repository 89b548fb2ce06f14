/*
 * Exercises what happens after a level is won or lost: the counters that move, the ad step, and
 * the follow-up callback that the caller hands in. The hooks put their work on a coroutine runner,
 * so a test calls a hook, steps frames or seconds, and then reads the order of events from a
 * shared journal. The ad step is replaced by a routine that writes to the same journal, which
 * makes ads, queued popups and follow-ups comparable in one list. The last test covers the streak
 * questions that the win counting depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Clock.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "rewards/StreakManager.h"
#include "services/RemoteConfigValues.h"
#include "support/EngineTest.h"

namespace {

using engine::services::ServiceDoors;
using Nilo::App;
using Nilo::StatType;
using Nilo::UserFunctions;
using Game = Nilo::Enums::MainGames;
using Journal = std::shared_ptr<std::vector<std::string>>;

// The journal is taken by value, so the coroutine frame shares ownership of the list while it is
// suspended. The wait uses real time and therefore also ends when the time scale is 0.
engine::Routine RecordingAd(Journal journal, Nilo::Enums::GameWinState state) {
    journal->push_back(std::string("ad ") + (state == Nilo::Enums::GameWinState::Win ? "win" : "lose"));
    co_await engine::WaitSecondsRealtime(0.5);
    journal->push_back("ad over");
}

// Occupies the queue for a known time. The name is kept as a bare pointer across the wait, so it
// must outlive the routine, as a string literal does.
engine::Routine Busy(Journal journal, const char* name, double seconds) {
    journal->push_back(std::string(name) + " starts");
    co_await engine::WaitSeconds(seconds);
    journal->push_back(std::string(name) + " ends");
}

// The routine runner on a persistent object, a new player's profile and a recording ad step.
class LevelHooksTest : public testing_support::EngineTest {
protected:
    // Default member initializers run before this body, so the analytics fake and the journal
    // already exist when they are handed over here.
    LevelHooksTest() {
        ServiceDoors::Set(analytics);
        runner = engine::GameObject::Create("Runner")->AddComponent<Nilo::CoroutineRunner>();
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
        UserFunctions::AdStep = [journal = journal](Nilo::Enums::GameWinState state) {
            return RecordingAd(journal, state);
        };
    }

    // The callback owns a share of the journal and its own copy of the entry, so it can run frames
    // after this call has returned.
    std::function<void()> Note(std::string entry) {
        return [journal = journal, entry] { journal->push_back(entry); };
    }
    int Stat(StatType type) { return profile()._GameTracker.GetStatValue(type); }
    void Raise(StatType type, int times) {
        for (int i = 0; i < times; ++i) profile()._GameTracker.IncrementStat(type);
    }
    Nilo::PlayerProfile& profile() { return *App::m_PlayerProfile; }

    // Kept as the concrete fake so that tests can read the recorded user properties after the
    // hooks have written them through the service door.
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    engine::Ref<Nilo::CoroutineRunner> runner;
    Journal journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(LevelHooksTest, AFirstWinCountsEverywhereAndTheFollowUpComesWithoutAnAd) {
    UserFunctions::UserCompletedGame(Game::WordPuzzles, Note("next"));
    EXPECT_FALSE(profile()._IsNewAccount);
    EXPECT_EQ(profile()._TotalGamesWon, 1);
    EXPECT_EQ(profile()._TotalWordGamesWon, 1);
    EXPECT_EQ(UserFunctions::_GamesWonPerSession, 1);
    EXPECT_EQ(Stat(StatType::GamesWonTotal), 1);
    EXPECT_EQ(Stat(StatType::GamesWonAd), 1);
    EXPECT_EQ(Stat(StatType::DailyWins), 1);
    EXPECT_EQ(profile()._LuckyBox.Count, 1);
    EXPECT_EQ(analytics->userProperties["total_levels_completed"], 1);
    EXPECT_EQ(analytics->userProperties["word_puzzle_level"], 0);
    EXPECT_EQ(analytics->userProperties["lilypad_jump_level"], 1);
    EXPECT_TRUE(journal->empty()) << "nothing runs inside the call";

    // The follow-up needs some frames to come through the queue. With a total of one win no ad is
    // due, so it is the sole entry.
    StepFrames(4);
    EXPECT_EQ(*journal, std::vector<std::string>{"next"});
}

TEST_F(LevelHooksTest, TheFifthWinPlaysTheAdBeforeTheFollowUp) {
    // Four earlier wins plus the one below make five, the total at which the ad plays.
    Raise(StatType::GamesWonTotal, 4);
    UserFunctions::UserCompletedGame(Game::WordSearch, Note("next"));
    // These frames get as far as the ad, whose half second holds the follow-up back. The 0.6
    // seconds below carry the queue past it.
    StepFrames(4);
    EXPECT_EQ(*journal, std::vector<std::string>{"ad win"});
    StepSeconds(0.6);
    EXPECT_EQ(*journal, (std::vector<std::string>{"ad win", "ad over", "next"}));
}

TEST_F(LevelHooksTest, TheWonRoutineWaitsByGameKindInRealTime) {
    struct Case {
        UserFunctions::GameKind game;
        double delay;
        // Pointer to the profile counter that this kind of game raises. It is null for the case
        // without a game, where just the overall total is checked.
        int Nilo::PlayerProfile::*total;
    };
    const Case cases[] = {
        {Game::VodirivAdiro_Boba, 2, &Nilo::PlayerProfile::_TotalKitchenGamesWon},
        {Game::FrogSling, 2, &Nilo::PlayerProfile::_TotalFrogSlingGames},
        {Game::LilypadJump, 1.5, &Nilo::PlayerProfile::_TotalLilypadJumpGames},
        {Game::DailyPhrase, 0, &Nilo::PlayerProfile::_TotalWordGamesWon},
        {Nilo::Enums::MiniGames::TileMatch, 0, &Nilo::PlayerProfile::_TotalMiniGamesWon},
        {std::monostate{}, 0, nullptr},
    };
    // With the scale at 0 a wait in game time would not end, so the follow-ups below can arrive
    // only if the delay is counted in real time.
    engine::Time::SetTimeScale(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        // A new profile per case puts the counters back to zero. Without it the fifth case would
        // reach five wins and bring an ad into the journal.
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        journal->clear();
        EXPECT_EQ(UserFunctions::WonLevelDelay(c.game), c.delay);
        UserFunctions::UserCompletedGame(c.game, Note("next"));
        if (c.total) EXPECT_EQ(profile().*c.total, 1);
        EXPECT_EQ(profile()._TotalGamesWon, 1);
        if (c.delay > 0) {
            // Looks just before and just after the delay: for 2 seconds the journal is still empty
            // at 1.9 and holds the follow-up at 2.1.
            StepSeconds(c.delay - 0.1);
            EXPECT_TRUE(journal->empty());
        }
        StepSeconds(0.2);
        EXPECT_EQ(*journal, std::vector<std::string>{"next"});
    }
}

TEST_F(LevelHooksTest, ALossJumpsTheQueueButItsFollowUpWaitsItsTurn) {
    // The total is already five when the level is lost, so the ad is due without another win.
    Raise(StatType::GamesWonTotal, 5);
    runner->AddQueue(Busy(journal, "reveal", 1), true);
    runner->AddQueue(Note("queued popup"), true);
    // Lets the reveal start first. The loss can then overtake only what is still waiting, not the
    // routine already running.
    Step();
    UserFunctions::UserLostLevel(Game::FrogSling, Note("retry"));
    // A loss raises the ad counter too, while the total of games won stays at 0.
    EXPECT_EQ(Stat(StatType::GamesWonAd), 1);
    EXPECT_EQ(profile()._TotalGamesWon, 0);
    // Covers the 1 second reveal and the 0.5 second ad, with time left for the popup and the
    // follow-up behind them.
    StepSeconds(2);
    EXPECT_EQ(*journal, (std::vector<std::string>{"reveal starts", "reveal ends", "ad lose", "ad over",
                                                  "queued popup", "retry"}));
    EXPECT_TRUE(log.Contains("total ad count: 5 : 5"));
}

TEST_F(LevelHooksTest, AWonLevelWaitsBehindWhatIsQueued) {
    runner->AddQueue(Busy(journal, "reveal", 1), true);
    Step();
    UserFunctions::UserCompletedGame(Game::WordPuzzles, Note("next"));
    // Queued after the win, yet it runs before the win's follow-up: the follow-up goes to the end
    // of the queue instead of keeping the place the win had.
    runner->AddQueue(Note("later popup"), true);
    StepSeconds(1.5);
    EXPECT_EQ(*journal, (std::vector<std::string>{"reveal starts", "reveal ends", "later popup", "next"}));
}

TEST_F(LevelHooksTest, AFollowUpWhoseOwnerIsGoneIsSkipped) {
    auto* board = engine::GameObject::Create("WordBoard");
    // The third argument ties the follow-up to an object. Once that object is destroyed the
    // callback is skipped and a line is logged, while a follow-up given no owner still runs.
    UserFunctions::UserCompletedGame(Game::WordPuzzles, Note("board popup"), board);
    UserFunctions::UserLostLevel(Game::WordPuzzles, Note("lost popup"), board);
    UserFunctions::UserCompletedGame(Game::WordPuzzles, Note("ownerless"));
    engine::DestroyImmediate(board);  // the level's scene unloaded before the queue got there
    StepFrames(8);
    EXPECT_EQ(*journal, std::vector<std::string>{"ownerless"});
    EXPECT_TRUE(log.Contains("owner is gone"));
}

TEST_F(LevelHooksTest, TheDailyCountStopsOnceTodaysGoalIsReachedOrTheStreakIsOver) {
    UserFunctions::UserCompletedGame(Game::WordPuzzles);
    EXPECT_EQ(Stat(StatType::DailyWins), 1);
    // Marks today's goal as reached directly, without playing the wins it takes, so the next win
    // must leave the daily count at 1.
    profile()._GameTracker.IncrementStat(StatType::DailyWinsAchieved, engine::TimeSpan::FromHours(1));
    EXPECT_TRUE(Nilo::StreakManager::IsDailyGoalCompleted());
    UserFunctions::UserCompletedGame(Game::WordPuzzles);
    EXPECT_EQ(Stat(StatType::DailyWins), 1);

    // A new profile drops the reached goal, so the ended streak is now the one condition that can
    // hold the daily count at 0. The overall total still rises.
    App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
    Raise(StatType::StreaksUnlocked, 1);
    EXPECT_FALSE(Nilo::StreakManager::IsStreakAvailable());
    UserFunctions::UserCompletedGame(Game::WordPuzzles);
    EXPECT_EQ(Stat(StatType::DailyWins), 0);
    EXPECT_EQ(Stat(StatType::GamesWonTotal), 1);
}

TEST_F(LevelHooksTest, WithoutAProfileOrARunnerTheFollowUpStillRuns) {
    App::m_PlayerProfile.reset();
    // With the runner destroyed, the loss runs its follow-up inside the call, whereas the win's
    // follow-up comes some frames later. That is why "retry" stands before "next" although the win
    // was reported first.
    engine::DestroyImmediate(runner->gameObject());
    UserFunctions::UserCompletedGame(Game::WordPuzzles, Note("next"));
    UserFunctions::UserLostLevel(Game::WordPuzzles, Note("retry"));
    EXPECT_EQ(*journal, std::vector<std::string>{"retry"});
    StepFrames(3);
    EXPECT_EQ(*journal, (std::vector<std::string>{"retry", "next"}));
    EXPECT_TRUE(log.Contains("without a loaded profile", engine::LogLevel::Error));
}

TEST_F(LevelHooksTest, TheStreakAnswersFollowItsCounters) {
    using Nilo::StreakManager;
    EXPECT_TRUE(StreakManager::IsStreakAvailable());
    EXPECT_FALSE(StreakManager::IsDailyGoalCompleted());
    EXPECT_FALSE(StreakManager::IsStreakGoalCompleted());
    // Four days are one short of the target of five; the single raise below crosses it.
    Raise(StatType::DaysWithTenWins, 4);
    EXPECT_FALSE(StreakManager::IsStreakGoalCompleted());
    Raise(StatType::DaysWithTenWins, 1);
    EXPECT_TRUE(StreakManager::IsStreakGoalCompleted());
    EXPECT_EQ(StreakManager::GetDailyWinTarget(), 15);
    EXPECT_EQ(StreakManager::GetStreakDayTarget(), 5);

    EXPECT_FALSE(StreakManager::HasShownDayStreakCompletedPopupToday());
    StreakManager::MarkDayStreakCompletedPopupAsShown();
    EXPECT_TRUE(StreakManager::HasShownDayStreakCompletedPopupToday());
    // The profile keeps the moment at which the popup was shown, not a flag. A stamp from one day
    // ago therefore no longer counts as today.
    App::m_PlayerLocalProfile->_DayStreakCompletedShownToday =
        engine::Clock::LocalNow() - engine::TimeSpan::FromDays(1);
    EXPECT_FALSE(StreakManager::HasShownDayStreakCompletedPopupToday());
}

}  // namespace
