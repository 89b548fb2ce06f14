/*
 * Pins down DateTime arithmetic, time zone conversion and text formats, down to single ticks. The
 * fixture installs a fake clock as the source behind Clock, and that source also supplies the
 * offset used when a local time is converted, written or parsed. Changing the offset in the middle
 * of a test therefore changes later conversions. Most text cases go both ways, from value to text
 * and back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/system/Clock.h"
#include "platform/system/Culture.h"
#include "platform/system/DateTime.h"
#include "platform/system/FakeClock.h"

namespace engine {
namespace {

// Every test runs on a fake clock one hour east of UTC, so local conversions are predictable.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetSource(clock); }
    // The source is process-wide, so it is put back or later tests would see frozen time.
    void TearDown() override { Clock::ResetSource(); }

    // Kept by the fixture as well as by Clock, so a test can advance it or move its offset after
    // installing it.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(
        DateTime(2026, 12, 27, 14, 37, 54, 0, DateTimeKind::Utc), TimeSpan::FromHours(1));
};

TEST_F(DateTimeTest, CalendarMatchesTheSavedTickLayout) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2026, 12, 27, 14, 37, 54).Ticks(), 639'339'790'740'000'000);
    // A tick is 100 nanoseconds, so a millisecond has 10,000. Adding 9,999 to the last whole
    // millisecond reaches the very last tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MaxTicks);

    const DateTime t(2024, 2, 29, 23, 59, 58, 250, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 250);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2026, 12, 27).DayOfWeek(), DayOfWeek::Sunday);
    // Equality compares ticks and ignores the kind: the right side is not marked Utc, yet the two
    // are equal. That is why the kind gets its own check next.
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);

    // 23:59:58.250 plus two seconds crosses midnight and the end of the leap month in one step,
    // keeping the 250 milliseconds.
    EXPECT_EQ(t.AddSeconds(2), DateTime(2024, 3, 1, 0, 0, 0, 250));
    EXPECT_EQ(t.AddDays(366).Year(), 2025);
    EXPECT_EQ(t.AddMinutes(-1).Minute(), 58);
    EXPECT_DOUBLE_EQ((DateTime(2026, 1, 2) - DateTime(2026, 1, 1, 12)).TotalHours(), 12.0);
    EXPECT_DOUBLE_EQ((DateTime(2026, 3, 1) - DateTime(2026, 2, 1)).TotalDays(), 28.0);
    EXPECT_LT(DateTime(2026, 1, 1), DateTime(2026, 1, 1, 0, 0, 1));
}

TEST_F(DateTimeTest, InvalidPartsAndOverflowFallBackSafely) {
    EXPECT_FALSE(DateTime::FromParts(2025, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_FALSE(DateTime::FromParts(2026, 4, 31, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 24, 0, 0, 0, DateTimeKind::Utc));
    // FromParts reports bad parts with an empty result, while the constructor has no such way out
    // and yields tick 0.
    EXPECT_EQ(DateTime(2026, 13, 1).Ticks(), 0);
    // Arithmetic past either end stops at the limit instead of wrapping round.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
}

TEST_F(DateTimeTest, UnixSecondsAndTimeZones) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(1'798'382'274).ToUnixSeconds(), 1'798'382'274);
    // Half a second before the epoch rounds down to -1; cutting off the fraction would give 0 and
    // merge it with the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);

    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 12, 27, 14, 37, 54));
    EXPECT_EQ(Clock::LocalNow(), DateTime(2026, 12, 27, 15, 37, 54));
    EXPECT_EQ(Clock::LocalNow().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::LocalNow().ToUniversal(), Clock::UtcNow());
    EXPECT_EQ(Clock::UtcNow().ToLocal(), Clock::LocalNow());

    // UTC moves from 14:37:54 to 15:07:54, and five hours less gives 10:07:54 local time.
    clock->Advance(TimeSpan::FromMinutes(30));
    clock->SetOffset(TimeSpan::FromHours(-5));
    EXPECT_EQ(Clock::LocalNow(), DateTime(2026, 12, 27, 10, 7, 54));
    EXPECT_EQ(Clock::LocalOffset(), TimeSpan::FromHours(-5));
}

TEST_F(DateTimeTest, RoundTripTextIsExact) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The ending carries the kind: Z for Utc, an offset for Local, nothing when neither applies.
    // The fraction has seven digits, one per tick, so 1,234,567 ticks past the second are written
    // as .1234567.
    const Case cases[] = {
        {DateTime(2026, 12, 27, 14, 37, 54, 0, DateTimeKind::Utc), "2026-12-27T14:37:54.0000000Z"},
        {DateTime(2026, 12, 27, 14, 37, 54, 0, DateTimeKind::Local), "2026-12-27T14:37:54.0000000+01:00"},
        {DateTime(2026, 12, 27, 14, 37, 54), "2026-12-27T14:37:54.0000000"},
        {DateTime(639'339'790'741'234'567, DateTimeKind::Utc), "2026-12-27T14:37:54.1234567Z"},
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue().WithKind(DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        auto parsed = DateTime::ParseIso(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
        // Needed beside the tick check, because a parser that lost the kind would still produce
        // equal values.
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
    }

    // -210 minutes is three and a half hours west. It must be written as -03:30, with hours and
    // minutes both taken from the size of the offset.
    clock->SetOffset(TimeSpan::FromMinutes(-210));
    EXPECT_EQ(DateTime(2026, 6, 1, 8, 0, 0, 0, DateTimeKind::Local).ToIsoString(),
              "2026-06-01T08:00:00.0000000-03:30");
    // Another zone's offset names the same instant, read as local time here.
    auto foreign = DateTime::ParseIso("2026-06-01T12:00:00+02:00");
    ASSERT_TRUE(foreign);
    // 12:00 at +02:00 is 10:00 UTC, and with this clock's offset of -03:30 that reads as 06:30
    // local time.
    EXPECT_EQ(foreign->ToUniversal(), DateTime(2026, 6, 1, 10, 0, 0));
    EXPECT_EQ(*foreign, DateTime(2026, 6, 1, 6, 30, 0));
    // The digit is a fraction, not a count: .5 means 500 milliseconds.
    EXPECT_EQ(DateTime::ParseIso("2026-06-01T12:00:00.5Z")->Millisecond(), 500);
}

TEST_F(DateTimeTest, RoundTripParserRejectsMalformedText) {
    // A dot needs digits after it, and eight are too many; an offset needs its colon, the year
    // four digits, and nothing may follow the end. A date alone is refused here, though
    // ParseInvariant accepts it.
    for (const char* text : {"", "2026-12-27", "2026-12-27 14:37:54Z", "2026-12-27T14:37:54.Z",
                             "2026-12-27T14:37:54.12345678Z", "2026-02-30T00:00:00Z", "2026-12-27T24:00:00Z",
                             "2026-12-27T14:37:54+0100", "2026-12-27T14:37:54Zjunk", "26-12-27T14:37:54Z"})
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
}

// Accepts month-first and year-first dates, with midnight filled in when no time is given. 27/12
// fails because 27 is no month, and a time that is given must include seconds.
TEST_F(DateTimeTest, InvariantForms) {
    const DateTime expected(2026, 12, 27, 14, 37, 54);
    EXPECT_EQ(DateTime::ParseInvariant("12/27/2026 14:37:54"), expected);
    EXPECT_EQ(DateTime::ParseInvariant("2026-12-27 14:37:54"), expected);
    EXPECT_EQ(DateTime::ParseInvariant("2026-12-27T14:37:54.0000000Z"), expected);
    EXPECT_EQ(DateTime::ParseInvariant("1/5/2026"), DateTime(2026, 1, 5));
    EXPECT_EQ(DateTime::ParseInvariant("2026-01-05"), DateTime(2026, 1, 5));
    EXPECT_FALSE(DateTime::ParseInvariant("27/12/2026 14:37:54"));
    EXPECT_FALSE(DateTime::ParseInvariant("12/27/2026 14:37"));
}

TEST_F(DateTimeTest, CultureShortTextRoundTrips) {
    struct Case {
        const char* culture;
        DateTime value;
        const char* text;
    };
    // The rows differ in part order, separators, zero padding and 12-hour or 24-hour time. In the
    // 12-hour form, hour 0 is written as 12 AM and noon as 12 PM. The values hold whole seconds,
    // since the text has no fraction to bring back.
    const Case cases[] = {
        {"en-US", DateTime(2026, 12, 27, 14, 37, 54), "12/27/2026 2:37:54 PM"},
        {"en-US", DateTime(2026, 1, 5, 0, 5, 9), "1/5/2026 12:05:09 AM"},
        {"en-US", DateTime(2026, 1, 5, 12, 0, 0), "1/5/2026 12:00:00 PM"},
        {"en-GB", DateTime(2026, 1, 5, 9, 5, 0), "05/01/2026 09:05:00"},
        {"de-DE", DateTime(2026, 12, 27, 14, 37, 54), "27.12.2026 14:37:54"},
        {"fr-FR", DateTime(2026, 12, 27, 14, 37, 54), "27/12/2026 14:37:54"},
        {"ru-RU", DateTime(2026, 1, 5, 9, 5, 0), "05.01.2026 9:05:00"},
        {"ja-JP", DateTime(2026, 1, 5, 9, 5, 0), "2026/01/05 9:05:00"},
        {"", DateTime(2026, 1, 5, 9, 5, 0), "01/05/2026 09:05:00"},
    };
    for (const auto& c : cases) {
        const Culture& culture = Culture::Get(c.culture);
        EXPECT_EQ(c.value.ToShortString(culture), c.text) << c.culture;
        EXPECT_EQ(DateTime::ParseShort(c.text, culture), c.value) << c.culture;
    }
    // The PM marker is read without regard to case, but hour 13 does not exist on a 12-hour clock
    // and is refused.
    EXPECT_EQ(DateTime::ParseShort("12/27/2026 2:37:54 pm", Culture::Get("en-US")),
              DateTime(2026, 12, 27, 14, 37, 54));
    EXPECT_FALSE(DateTime::ParseShort("12/27/2026 13:37:54 PM", Culture::Get("en-US")));
}

TEST_F(DateTimeTest, DayFirstTextReadMonthFirstIsCaught) {
    // Day 25 cannot be a month, which is what exposes the swapped order. A day of 12 or less gives
    // no such sign, so the text must be read with the culture that wrote it.
    const DateTime christmas(2026, 12, 25, 18, 0, 0);
    const std::string dayFirst = christmas.ToShortString(Culture::Get("en-GB"));
    EXPECT_FALSE(DateTime::ParseShort(dayFirst, Culture::Get("en-US")));
    EXPECT_FALSE(DateTime::ParseInvariant(dayFirst));
    EXPECT_EQ(DateTime::ParseShort(dayFirst, Culture::Get("en-GB")), christmas);
}

TEST(ClockTest, SystemClockIsTheDefaultSource) {
    // Reset explicitly, as this test does not use the fixture and wants the real clock.
    Clock::ResetSource();
    const DateTime utc = Clock::UtcNow();
    const DateTime local = Clock::LocalNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_GE(utc.Year(), 2025);
    // Real zones lie between -12 and +14 hours. The extra half hour leaves room for the moment
    // that passes between the two readings.
    EXPECT_LE((local - utc).TotalHours(), 14.5);
    EXPECT_GE((local - utc).TotalHours(), -12.5);
}

}  // namespace
}  // namespace engine
