// The daily-wins streak in the game as the program starts it, on the test's clock.
#include <algorithm>
#include <string>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Slider.h"
#include "platform/system/DateTime.h"
#include "platform/system/Json.h"
#include "platform/system/TimeSpan.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "rewards/StreakManager.h"
#include "rewards/StreakPopup.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Nilo::StatType;
using Nilo::StreakManager;

// Every test here plays through the started game, so the counts come from the live player profile
// and the dates from the fake clock, which moves to another day only when a test moves it.
class StreakTest : public testing_support::RealGameTest {
protected:
    // The clock is installed and set before the game starts, so whatever the start reads from it
    // already falls on the fixed Monday. Ten in the morning leaves fourteen hours to midnight, the
    // figure the shop row test expects in its text.
    void SetUp() override {
        clock = &game.UseFakeClock();
        // Monday 4 January 2027, ten in the morning.
        clock->SetUtcNow(DateTime(2027, 1, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc));
        game.StartToHub();
        game.SkipMapPresentations();
    }
    static int Count(StatType type) { return Nilo::App::m_PlayerProfile->_GameTracker.GetStatValue(type); }
    void Win(int times) {
        // The wins are reported back to back with no frame between them, and a single step follows
        // for all of them.
        for (int i = 0; i < times; ++i)
            Nilo::UserFunctions::UserCompletedGame(Nilo::Enums::MainGames::WordPuzzles);
        game.Step();
    }
    // A full 24 hours keeps the time of day, so from ten in the morning each call crosses exactly
    // one midnight. No frame is stepped here.
    void NextDay() { clock->Advance(TimeSpan::FromDays(1)); }
    // True only when every song of the set is in the owned list. The count guards the empty case:
    // without it a catalogue holding no song of the set would pass as fully owned.
    bool OwnsRadiantHorizons() const {
        auto songs = Nilo::SongsManager::Instance();
        const auto& owned = Nilo::App::m_PlayerProfile->_SongsOwned;
        int inSet = 0;
        for (const auto& song : songs->_AllItems) {
            if (song->_Set != Nilo::Enums::SongSets::RadiantHorizons) continue;
            ++inSet;
            if (std::find(owned.begin(), owned.end(), song->Id) == owned.end()) return false;
        }
        return inSet > 0;
    }
    engine::FakeClock* clock = nullptr;
};

TEST_F(StreakTest, FifteenWinsMakeAStreakDayAndTheRestOfTheDayCountsNothing) {
    Win(15);
    EXPECT_EQ(Count(StatType::DaysWithTenWins), 1);
    // The fifteenth win turns the daily count into one streak day and puts the count back to 0, so
    // 0 here means "done for today" and not "no wins yet".
    EXPECT_EQ(Count(StatType::DailyWins), 0);
    EXPECT_TRUE(StreakManager::IsDailyGoalCompleted());
    // A sixteenth win on the same day must start no second round towards another streak day.
    Win(1);
    EXPECT_EQ(Count(StatType::DailyWins), 0);
    EXPECT_EQ(Count(StatType::DaysWithTenWins), 1);
    NextDay();
    EXPECT_FALSE(StreakManager::IsDailyGoalCompleted());
    Win(1);
    EXPECT_EQ(Count(StatType::DailyWins), 1);
}

TEST_F(StreakTest, WinsOnEitherSideOfMidnightCountForTheirOwnDays) {
    clock->SetUtcNow(DateTime(2027, 1, 4, 23, 50, 0, 0, engine::DateTimeKind::Utc));
    Win(14);
    // A quarter of an hour after 23:50 is 00:05 on the 5th. The fourteen earlier wins belong to
    // the 4th, so the next win makes 1 and not 15, and no streak day is counted.
    clock->Advance(TimeSpan::FromHours(0.25));  // 00:05
    Win(1);
    EXPECT_EQ(Count(StatType::DailyWins), 1);
    EXPECT_EQ(Count(StatType::DaysWithTenWins), 0);
}

TEST_F(StreakTest, StreakDaysNeedNotFollowEachOther) {
    // Two calls of NextDay leave one day without wins between the rounds, and that gap must not
    // reset the count of streak days.
    for (int day = 0; day < 3; ++day) {  // Monday, Wednesday, Friday
        Win(15);
        NextDay();
        NextDay();
    }
    EXPECT_EQ(Count(StatType::DaysWithTenWins), 3);
}

TEST_F(StreakTest, TheFifthDaysPrizeWaitsForItsClaimOnALaterDayAndIsSaved) {
    // Wins fall on Monday to Friday, and the last NextDay leaves the clock on Saturday the 9th
    // with the prize unclaimed.
    for (int day = 0; day < 5; ++day) {
        Win(15);
        NextDay();
    }
    // Not claimed on the fifth day: the next day the prize still waits, and no win adds up.
    EXPECT_EQ(Count(StatType::DaysWithTenWins), 5);
    EXPECT_TRUE(StreakManager::IsStreakClaimable());
    // Twenty is more than the fifteen a day needs, so if wins still counted while the prize waits,
    // both the daily count and the streak days would change.
    Win(20);
    EXPECT_EQ(Count(StatType::DailyWins), 0);
    EXPECT_EQ(Count(StatType::DaysWithTenWins), 5);

    auto registry = Nilo::ReferenceHolder::Instance();
    registry->OpenPopupByPrefab(registry->_StreakPopup, true, 0.8f, -1);
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Claim")) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("Learn more"));
    ASSERT_TRUE(game.TapText("Claim"));
    game.StepSeconds(1);
    EXPECT_TRUE(OwnsRadiantHorizons());
    // After the claim no further streak is on offer, and a second direct claim must be refused, so
    // the prize cannot be granted twice.
    EXPECT_FALSE(StreakManager::IsStreakAvailable());
    EXPECT_FALSE(StreakManager::ClaimStreakPrize()) << "one prize only";

    // Saved at once, not only at the next timed save.
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    // The stat is stored as an object with its number under "Value". The fallback is 0, so a
    // missing record fails the check just as an unsaved claim would.
    EXPECT_EQ(engine::Json::GetInt((*profile)["_GameTracker"]["StreaksUnlocked"], "Value", 0), 1);
}

TEST_F(StreakTest, AnOwnedPrizeSetIsSkippedWithoutAGrant) {
    auto songs = Nilo::SongsManager::Instance();
    // The songs go straight into the owned list, so the set is complete without any claim having
    // been made.
    for (const auto& song : songs->_AllItems)
        if (song->_Set == Nilo::Enums::SongSets::RadiantHorizons)
            Nilo::App::m_PlayerProfile->_SongsOwned.push_back(song->Id);
    EXPECT_FALSE(StreakManager::FindStreakPrize());
    EXPECT_FALSE(StreakManager::IsStreakAvailable());
    auto registry = Nilo::ReferenceHolder::Instance();
    registry->OpenPopupByPrefab(registry->_StreakPopup, true, 0.8f, -1);
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Check back later")) << game.VisibleTextList();
}

TEST_F(StreakTest, TheLevelCompleteCounterCountsUpToTodaysWins) {
    Win(7);
    auto registry = Nilo::ReferenceHolder::Instance();
    engine::GameObject* view = Nilo::StreakCounter::Build(registry->_MainCanvas->gameObject(), {0, 0});
    // Switching the view off and on shows it afresh after the wins are in. One step later it must
    // read one less than today's wins, 7 - 1 = 6, and 0.6 s later the full 7.
    view->SetActive(false);
    view->SetActive(true);
    game.Step();
    EXPECT_TRUE(game.SeesText("6 / 15")) << game.VisibleTextList();
    game.StepSeconds(0.6);
    EXPECT_TRUE(game.SeesText("7 / 15")) << game.VisibleTextList();
}

TEST_F(StreakTest, TheShopsStreakRowShowsTodayAndFillsTheReachedDayOnce) {
    const std::string row = "HubCanvas/Screens/Shop/Rows/gifts_for_nilo/Streak";
    // The slider is looked up by its path at every call, so no pointer is kept while the shop is
    // closed and opened again.
    auto bar = [&](const char* name) {
        return testing_support::UiDriver::Find(row + "/StreakBasic/" + name)
            ->GetComponent<engine::Slider>()
            ->value();
    };
    // Closes the shop if it is open and opens it again from the hub. Only one step follows the
    // tap, so the caller sees the bars at the start of their fill and steps the seconds itself.
    auto reopen = [&] {
        // The screen, not the map's shop building, which has the same name.
        if (testing_support::UiDriver::Find("HubCanvas/Screens/Shop")->activeInHierarchy())
            ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/Shop/Close"));
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/Shop"));
        game.Step();
    };
    Win(7);
    reopen();
    // 15 - 7 = 8 wins are left today.
    EXPECT_TRUE(game.SeesText("8 more wins today for a streak day")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("7 / 15"));
    // The bar starts one win back, at 6/15 = 0.40, and ends at 7/15 = 0.47. The tolerance of 0.01
    // is small enough to tell the two apart.
    EXPECT_NEAR(bar("DayProgress"), 6.0f / 15, 0.01f);
    game.StepSeconds(1.1);
    EXPECT_NEAR(bar("DayProgress"), 7.0f / 15, 0.01f);
    EXPECT_NEAR(bar("StreakSlider"), 0, 0.01f);

    // 7 + 8 = 15 completes the first of five streak days, so four are left to go.
    Win(8);
    reopen();
    // Either text passes, so the result does not depend on whether the stepped seconds have
    // carried the time just past ten.
    EXPECT_TRUE(game.SeesText("4 streak days to go. Next day in 14hrs 00mins") ||
                game.SeesText("4 streak days to go. Next day in 13hrs 59mins"))
        << game.VisibleTextList();
    // On the first showing after the goal is reached, the day bar starts at 0.9 and the streak bar
    // still at 0. Both then fill, the streak bar to 1/5 = 0.2.
    EXPECT_NEAR(bar("DayProgress"), 0.9f, 0.01f);
    EXPECT_NEAR(bar("StreakSlider"), 0, 0.01f);
    game.StepSeconds(2.2);
    EXPECT_NEAR(bar("DayProgress"), 1, 0.01f);
    EXPECT_NEAR(bar("StreakSlider"), 0.2f, 0.01f);
    EXPECT_TRUE(game.SeesText("Day 1")) << "the embedded panel counts the day";
    // Shown once today: the next showing sets the bars without filling them again.
    reopen();
    // A single step after reopening the bars already stand at their end values, where the first
    // showing stood at 0.9 and 0.
    EXPECT_NEAR(bar("DayProgress"), 1, 0.01f);
    EXPECT_NEAR(bar("StreakSlider"), 0.2f, 0.01f);

    // The panel's learn-more goes back to the map's games.
    ASSERT_TRUE(game.TapText("Learn more")) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_FALSE(testing_support::UiDriver::Find("HubCanvas/Screens/Shop")->activeInHierarchy());
    EXPECT_TRUE(game.SeesText("School")) << game.VisibleTextList();
}

}  // namespace
