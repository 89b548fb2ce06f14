#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/TimeSpan.h"

namespace engine {

class Culture;

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time as 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian), the
// layout the saved records were designed around. Comparisons look at the ticks only, never the
// kind, so compare values of the same kind (convert with ToUniversal first).
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Out-of-range ticks are clamped into 0001-01-01 .. 9999-12-31 (and logged).
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid parts (month 13, 31 April, ...) are logged and give 0001-01-01.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // nullopt for invalid parts; for input that may be bad.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             std::int64_t subSecondTicks, DateTimeKind kind);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime FromUnixSeconds(std::int64_t seconds);  // Utc
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    TimeSpan TimeOfDay() const;
    DateTime Date() const;  // midnight of the same day, same kind
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Results beyond the calendar's range are clamped (and logged).
    DateTime Add(TimeSpan span) const;
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    // Unspecified is taken as local time, as the saved records were written that way.
    DateTime ToUniversal() const;
    // Unspecified is taken as UTC.
    DateTime ToLocal() const;
    std::int64_t ToUnixSeconds() const;  // via ToUniversal, floored

    // Round-trip text: 2026-12-27T14:37:54.0000000Z (Utc), ...0000000+01:00 (Local, with the
    // clock's offset at that instant), no suffix (Unspecified).
    std::string ToIsoString() const;
    // Reads the round-trip text back exactly; 1 to 7 fraction digits or none. Z gives Utc; an
    // offset gives the same instant as Local time; no suffix gives Unspecified.
    static std::optional<DateTime> ParseIso(std::string_view text);
    // Invariant forms: "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" (one
    // or two digits for month, day and hour), or the round-trip text.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    // The culture's short date and time ("12/27/2026 2:37:54 PM" in en-US) and its reading.
    std::string ToShortString(const Culture& culture) const;
    static std::optional<DateTime> ParseShort(std::string_view text, const Culture& culture);

    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
