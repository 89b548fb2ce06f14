/*
 * Checks the counters of GameTracker under a clock the tests set by hand, in a zone one hour ahead
 * of UTC. A plain counter holds only a value; a timed one also holds the moment it was last raised
 * and a period, and once their sum has passed it counts as zero. Tests move the clock, raise, read
 * or reset, and compare values or the JSON written. The rest covers reading older and damaged
 * JSON, copying a tracker, the rule run after timed raises, and the text form of time spans.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/system/Culture.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/GameTracker.h"
#include "player/LocalMidnight.h"
#include "player/RecordTestSupport.h"
#include "player/SavedDate.h"
#include "player/TimeSensitiveStat.h"
#include "player/TimeSpanText.h"

namespace {

using namespace Nilo;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// A moment in March 2026 of kind Local, with seconds and milliseconds zero, so it compares exactly
// with the stamps the counters store.
DateTime Local(int day, int hour, int minute) {
    return DateTime(2026, 3, day, hour, minute, 0, 0, DateTimeKind::Local);
}

class GameTrackerTest : public ::testing::Test {
protected:
    // Declared before the tracker, so the fixed clock is in place before the tracker is built and
    // outlives it.
    records_test::FixedWorld world{DateTime(2026, 3, 14, 0, 0, 0, 0, DateTimeKind::Utc),
                                   TimeSpan::FromHours(1)};
    GameTracker tracker;

    // The period is whatever is left of the day, so last raise plus period is the coming midnight
    // at any hour: at 23:50 it is 10 minutes.
    void WinToday() { tracker.IncrementStat(StatType::DailyWins, LocalMidnight::TimeUntilNext()); }
    // The counter must exist, since the result of Find is dereferenced unchecked. A plain counter
    // makes the cast throw std::bad_cast, which fails the test.
    const TimeSensitiveStat& Timed(StatType type) {
        return dynamic_cast<const TimeSensitiveStat&>(**tracker.Stats.Find(type));
    }
};

TEST_F(GameTrackerTest, ADailyCounterFallsBackToZeroAtLocalMidnight) {
    world.SetLocal(Local(14, 23, 50));
    WinToday();
    world.SetLocal(Local(14, 23, 59));
    // The second raise brings a period of 1 minute instead of 10, and the deadline stays at
    // midnight.
    WinToday();
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 2);

    world.SetLocal(Local(15, 0, 1));
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 0);

    world.SetLocal(Local(15, 0, 5));
    WinToday();
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 1);
    // Raised at 00:05 with a period of 23:55, so the deadline is the next midnight, not one
    // counted from yesterday's raise.
    EXPECT_EQ(Timed(StatType::DailyWins).LastPlayed + Timed(StatType::DailyWins).ResetPeriod,
              Local(16, 0, 0));
}

TEST_F(GameTrackerTest, RaisesOfOneDayCountTogetherWhateverTheHour) {
    // 9:00 plus 15 hours and 15:00 plus 9 hours meet at the same midnight, so both raises belong
    // to one count.
    world.SetLocal(Local(14, 9, 0));
    WinToday();
    world.SetLocal(Local(14, 15, 0));
    WinToday();
    world.SetLocal(Local(14, 23, 59));
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 2);
}

TEST_F(GameTrackerTest, ACounterNeverRaisedIsZeroAndIsNotAdded) {
    EXPECT_EQ(tracker.GetStatValue(StatType::GamesWonTotal), 0);
    // Reading must not create the counter, or a tracker that was only looked at would write
    // entries for it.
    EXPECT_EQ(engine::Json::Dump(tracker.ToJSON()), "{}");
}

// The plain counter stands at 2 when the timed raise arrives. It is replaced by a timed one
// starting at 1, not carried on to 3.
TEST_F(GameTrackerTest, RaisingAPlainCounterWithAPeriodMakesItADailyOneFromOne) {
    tracker.IncrementStat(StatType::DailyWins);
    tracker.IncrementStat(StatType::DailyWins);
    WinToday();
    EXPECT_EQ(Timed(StatType::DailyWins).Value, 1);
}

TEST_F(GameTrackerTest, RaisingADailyCounterWithoutAPeriodStillHonoursItsDeadline) {
    world.SetLocal(Local(14, 22, 0));
    WinToday();
    WinToday();
    // Raising without a period neither turns the daily counter into a plain one nor removes its
    // deadline: it goes to 3 now, and the same call after midnight starts again at 1.
    tracker.IncrementStat(StatType::DailyWins);
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 3);

    // Yesterday's three must not become today's four.
    world.SetLocal(Local(15, 8, 0));
    tracker.IncrementStat(StatType::DailyWins);
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 1);
}

TEST_F(GameTrackerTest, ResettingSetsZeroAndStampsADailyCounter) {
    world.SetLocal(Local(14, 10, 0));
    tracker.IncrementStat(StatType::GamesWonAd);
    WinToday();
    world.SetLocal(Local(14, 11, 0));
    tracker.ResetStat(StatType::GamesWonAd);
    tracker.ResetStat(StatType::DailyWins);
    // Never raised before, and resetting must not add it, as the last check shows.
    tracker.ResetStat(StatType::StreaksUnlocked);

    EXPECT_EQ(tracker.GetStatValue(StatType::GamesWonAd), 0);
    EXPECT_EQ(Timed(StatType::DailyWins).Value, 0);
    EXPECT_EQ(Timed(StatType::DailyWins).LastPlayed, Local(14, 11, 0));
    EXPECT_FALSE(tracker.Stats.Contains(StatType::StreaksUnlocked));
}

TEST_F(GameTrackerTest, BothKindsWriteTheirOwnForm) {
    tracker.IncrementStat(StatType::GamesWonTotal);
    // One minute before midnight, hence the period of 00:01:00 in the text below. The counters are
    // written in the order they were first raised, and the stamp carries the zone's +01:00.
    world.SetLocal(Local(14, 23, 59));
    WinToday();
    WinToday();
    EXPECT_EQ(
        engine::Json::Dump(tracker.ToJSON()),
        R"({"GamesWonTotal":{"Value":1},)"
        R"("DailyWins":{"Value":2,"LastPlayed":"2026-03-14T23:59:00.0000000+01:00","ResetPeriod":"00:01:00"}})");
}

TEST_F(GameTrackerTest, CountersReadBackTheSameOnAnotherDeviceCulture) {
    // Day 2 of month 3 is used because 02/03 and 03/02 are both valid dates; a stamp written in a
    // regional form would come back as another day under en-US.
    SavedDate::SetRegionalCulture(engine::Culture::Get("en-GB"));
    world.SetLocal(Local(2, 23, 50));
    WinToday();
    const std::string written = engine::Json::Dump(tracker.ToJSON());

    SavedDate::SetRegionalCulture(engine::Culture::Get("en-US"));
    GameTracker read = GameTracker::FromJSON(engine::Json::Parse(written).value);

    EXPECT_EQ(engine::Json::Dump(read.ToJSON()), written);
    // Five minutes before the deadline, so the value read back must still count.
    world.SetLocal(Local(2, 23, 55));
    EXPECT_EQ(read.GetStatValue(StatType::DailyWins), 1);
}

TEST_F(GameTrackerTest, OlderRegionalDatesAreReadInTheDeviceCulture) {
    // 2 March, day first, as an en-GB device wrote it.
    SavedDate::SetRegionalCulture(engine::Culture::Get("en-GB"));
    auto read = GameTracker::FromJSON(
        engine::Json::Parse(
            R"({"DailyWins":{"Value":5,"LastPlayed":"02/03/2026 23:50:00","ResetPeriod":"00:10:00"}})")
            .value);
    EXPECT_EQ(dynamic_cast<const TimeSensitiveStat&>(**read.Stats.Find(StatType::DailyWins)).LastPlayed,
              Local(2, 23, 50));

    // The same moment as an en-US device wrote it, month first and on a twelve-hour clock. Both
    // texts must give 23:50 on 2 March.
    SavedDate::SetRegionalCulture(engine::Culture::Get("en-US"));
    read = GameTracker::FromJSON(
        engine::Json::Parse(
            R"({"DailyWins":{"Value":5,"LastPlayed":"3/2/2026 11:50:00 PM","ResetPeriod":"00:10:00"}})")
            .value);
    EXPECT_EQ(dynamic_cast<const TimeSensitiveStat&>(**read.Stats.Find(StatType::DailyWins)).LastPlayed,
              Local(2, 23, 50));
}

struct FromJsonCase {
    const char* name;
    const char* json;
    const char* expected;  // as written back
};
// GoogleTest finds this by its name and prints the row's name on failure instead of its bytes.
void PrintTo(const FromJsonCase& c, std::ostream* os) {
    *os << c.name;
}

// A bad member is dropped by itself and its neighbours stay. A key may be a counter's number: 7 is
// GamesWonTotal, so "7" and the name mean one counter, the first value 2 is kept and 9 ignored,
// and the name is written back. A timed counter needs a readable period; without a value it starts
// at 0, while a plain one without a value is dropped.
const FromJsonCase kFromJsonCases[] = {
    {"Plain", R"({"GamesWonTotal":{"Value":4}})", R"({"GamesWonTotal":{"Value":4}})"},
    {"ValueAsText", R"({"GamesWonTotal":{"Value":"4"}})", R"({"GamesWonTotal":{"Value":4}})"},
    {"ByNumber", R"({"7":{"Value":2}})", R"({"GamesWonTotal":{"Value":2}})"},
    {"FirstOfANameWins", R"({"7":{"Value":2},"GamesWonTotal":{"Value":9}})",
     R"({"GamesWonTotal":{"Value":2}})"},
    {"UnknownName", R"({"Wins":{"Value":2},"5":{"Value":1},"GamesWonAd":{"Value":1}})",
     R"({"GamesWonAd":{"Value":1}})"},
    {"NoValue", R"({"GamesWonTotal":{},"GamesWonAd":3})", "{}"},
    {"TimedWithoutPeriod", R"({"DailyWins":{"Value":2,"LastPlayed":"2026-03-14T10:00:00.0000000+01:00"}})",
     "{}"},
    {"TimedWithoutValue",
     R"({"DailyWins":{"LastPlayed":"2026-03-14T10:00:00.0000000+01:00","ResetPeriod":"14:00:00"}})",
     R"({"DailyWins":{"Value":0,"LastPlayed":"2026-03-14T10:00:00.0000000+01:00","ResetPeriod":"14:00:00"}})"},
    {"UnreadablePeriod",
     R"({"DailyWins":{"Value":1,"LastPlayed":"2026-03-14T10:00:00.0000000+01:00","ResetPeriod":"a day"},)"
     R"("GamesWonAd":{"Value":1}})",
     R"({"GamesWonAd":{"Value":1}})"},
    {"NoObject", R"([{"Value":1}])", "{}"},
};

class GameTrackerFromJsonTest : public ::testing::TestWithParam<FromJsonCase> {
protected:
    records_test::FixedWorld world{DateTime(2026, 3, 14, 0, 0, 0, 0, DateTimeKind::Utc),
                                   TimeSpan::FromHours(1)};
};

TEST_P(GameTrackerFromJsonTest, ReadsTheGoodMembersAndDropsTheRest) {
    auto tracker = GameTracker::FromJSON(engine::Json::Parse(GetParam().json).value);
    EXPECT_EQ(engine::Json::Dump(tracker.ToJSON()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameTrackerFromJsonTest, ::testing::ValuesIn(kFromJsonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTrackerTest, TheAfterIncrementRuleRunsAfterEachTimedRaise) {
    // A streak-like rule: every third daily win makes a streak day and starts the day's count again.
    std::vector<std::string> raised;
    // Set on the class rather than on a tracker, so the rule receives the tracker whose counter
    // was raised.
    TimeSensitiveStat::SetAfterIncrementRule([&](GameTracker& t, TimeSensitiveStat& stat) {
        raised.push_back(stat.Name);
        // Stops the nested raise of DailyWinsAchieved below from going any further: it runs this
        // rule again, but under another name.
        if (stat.Name != "DailyWins" || stat.Value < 3) return;
        t.IncrementStat(StatType::DaysWithTenWins);
        // The counter is still valid here although the line before added a new one, because Stats
        // holds pointers to its counters. The value is set directly, so the deadline stays.
        stat.Value = 0;
        t.IncrementStat(StatType::DailyWinsAchieved, LocalMidnight::TimeUntilNext());
    });

    tracker.IncrementStat(StatType::GamesWonTotal);
    for (int i = 0; i < 3; ++i) WinToday();

    // Four runs: three daily wins and the nested DailyWinsAchieved. The plain raises of
    // GamesWonTotal and DaysWithTenWins do not run the rule.
    EXPECT_EQ(raised, (std::vector<std::string>{"DailyWins", "DailyWins", "DailyWins", "DailyWinsAchieved"}));
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 0);
    EXPECT_EQ(tracker.GetStatValue(StatType::DaysWithTenWins), 1);
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWinsAchieved), 1);
}

TEST_F(GameTrackerTest, ACopyOwnsItsOwnCounters) {
    WinToday();
    GameTracker copy = tracker;
    WinToday();
    EXPECT_EQ(copy.GetStatValue(StatType::DailyWins), 1);
    EXPECT_EQ(tracker.GetStatValue(StatType::DailyWins), 2);
    // The copied counter must still be a timed one; copying only the base part would lose its
    // deadline.
    EXPECT_NE(dynamic_cast<const TimeSensitiveStat*>(copy.Stats.Find(StatType::DailyWins)->get()), nullptr);
}

struct SpanCase {
    TimeSpan span;
    const char* text;
};

// Days appear only when there are some, so 26 hours is "1.02:00:00", and a fraction is written
// with seven digits, one tick being the last. Ten days and one tick therefore end in ".0000001".
TEST(TimeSpanTextTest, WritesAndReadsTheConstantForm) {
    const SpanCase cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromMinutes(23 * 60 + 55), "23:55:00"},
        {TimeSpan::FromHours(26), "1.02:00:00"},
        {TimeSpan::FromMilliseconds(-1500), "-00:00:01.5000000"},
        {TimeSpan(TimeSpan::TicksPerDay * 10 + 1), "10.00:00:00.0000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpanText::ToConstant(c.span), c.text);
        EXPECT_EQ(TimeSpanText::ParseConstant(c.text), c.span) << c.text;
    }
    // Reading is looser than writing: single digits and a short fraction are accepted. One day and
    // 2 hours make 26 hours, and 03:04.5 makes 184.5 seconds.
    EXPECT_EQ(TimeSpanText::ParseConstant("1.2:03:04.5"),
              TimeSpan::FromHours(26) + TimeSpan::FromSeconds(184.5));
    // Refused are an hour of 24, a minute of 60, a missing part, a point without digits, a
    // trailing space, and a number of days whose ticks do not fit 64 bits.
    for (const char* bad :
         {"", "abc", "24:00:00", "10:60:00", "1:2", "01:00:00.", "01:00:00 ", "99999999.00:00:00"})
        EXPECT_EQ(TimeSpanText::ParseConstant(bad), std::nullopt) << bad;
}

}  // namespace
