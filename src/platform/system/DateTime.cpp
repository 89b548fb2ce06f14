/*
 * Does calendar arithmetic on a single tick count: parts become ticks through a day number, and
 * the part getters work them out from the ticks again. Text is written and read either by walking
 * a culture's pattern letters or in the fixed round-trip form, with one cursor class for both
 * readers. The parsers and FromParts answer bad input with nullopt, while the constructors log it
 * and clamp or fall back. Conversions between local time and UTC take the offset from Clock.
 */
#include "platform/system/DateTime.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/system/Clock.h"
#include "platform/system/Culture.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

// The day algorithms below count from 1970-01-01; adding this moves day 0 to 0001-01-01, where
// tick 0 lies.
constexpr std::int64_t kDaysTo1970 = 719'162;  // from 0001-01-01

struct Civil {
    int year, month, day;
};

// Howard Hinnant's days-from-civil, counted from 0001-01-01.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // The year is made to start in March, so January and February count with the year before and
    // the leap day comes last, where it shifts no other month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0; 153 is the length of a five-month run of 31, 30, 31, 30
    // and 31 days. For 1 May this gives (153 * 2 + 2) / 5 = 61, March's 31 days plus April's 30.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the first two terms give 4 * 146097 +
    // 135080 = 719468, which leaves kDaysTo1970.
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days - kDaysTo1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out so that a plain division by 365 works. The last term matters on the
    // era's final day: 146096 gives 145999 / 365 = 399, where without it 146000 / 365 would give
    // year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Rounds towards minus infinity, where C++ division cuts towards zero: half a second before 1970,
// -5,000,000 ticks over 10,000,000, gives -1 and not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks >= 0 && ticks <= DateTime::MaxTicks) return ticks;
    Log::Warning("date beyond 0001-01-01 .. 9999-12-31 clamped (ticks " + std::to_string(ticks) + ")");
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

// A cursor over date text; every step either consumes what it expects or reports failure.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Leaves digits beyond maxCount for the next step. On failure the digits read stay consumed
    // and out is still written, so a caller has to give up on false. Callers ask for four digits
    // at most, so value cannot overflow.
    bool Digits(int minCount, int maxCount, int& out) {
        int value = 0, n = 0;
        while (n < maxCount && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++n;
        }
        out = value;
        return n >= minCount;
    }
    bool Literal(std::string_view s) {
        if (text_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }
    // An empty designator is refused, as it would match any text. Only A to Z are folded; other
    // bytes must be equal.
    bool LiteralIgnoringAsciiCase(std::string_view s) {
        if (s.empty() || text_.size() - pos_ < s.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
            if (lower(text_[pos_ + i]) != lower(s[i])) return false;
        }
        pos_ += s.size();
        return true;
    }
    // Cultures differ on which space sits between date and time; any of them will do.
    bool Space() { return Literal(" ") || Literal("\u00A0") || Literal("\u202F"); }
    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    // Call it only when Peek has shown a character: with pos_ past the end, the next substr would
    // throw.
    void Skip() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

void AppendPadded(std::string& out, int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    out += buffer;
}

std::string FormatPattern(const DateTime& t, std::string_view pattern, const Culture& culture) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        // A run of one repeated letter is one field, and for numbers other than the year its
        // length sets the minimum width.
        std::size_t run = pattern.find_first_not_of(c, i);
        int count = static_cast<int>((run == std::string_view::npos ? pattern.size() : run) - i);
        int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
        switch (c) {
            case 'd':
                AppendPadded(out, t.Day(), count);
                break;
            case 'M':
                AppendPadded(out, t.Month(), count);
                break;
            case 'y':
                // Four digits whatever the length of the run, since ParsePattern takes exactly
                // four.
                AppendPadded(out, t.Year(), 4);
                break;
            case 'h':
                AppendPadded(out, hour12, count);
                break;
            case 'H':
                AppendPadded(out, t.Hour(), count);
                break;
            case 'm':
                AppendPadded(out, t.Minute(), count);
                break;
            case 's':
                AppendPadded(out, t.Second(), count);
                break;
            case 't':
                out += t.Hour() < 12 ? culture.amDesignator : culture.pmDesignator;
                break;
            default:
                out.append(static_cast<std::size_t>(count), c);
                break;
        }
        i += static_cast<std::size_t>(count);
    }
    return out;
}

std::optional<DateTime> ParsePattern(std::string_view text, std::string_view pattern,
                                     const Culture& culture) {
    Reader in(text);
    // Fields the pattern leaves out keep these values, so a date alone means midnight.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::optional<bool> pm;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        std::size_t run = pattern.find_first_not_of(c, i);
        std::size_t count = (run == std::string_view::npos ? pattern.size() : run) - i;
        bool ok = true;
        switch (c) {
            case 'd':
                // The run's length is not enforced, so "MM/dd/yyyy" reads 7/4/2026 as well.
                ok = in.Digits(1, 2, day);
                break;
            case 'M':
                ok = in.Digits(1, 2, month);
                break;
            case 'y':
                ok = in.Digits(4, 4, year);
                break;
            case 'h':
            case 'H':
                ok = in.Digits(1, 2, hour);
                break;
            case 'm':
                ok = in.Digits(1, 2, minute);
                break;
            case 's':
                ok = in.Digits(1, 2, second);
                break;
            case 't':
                if (in.LiteralIgnoringAsciiCase(culture.amDesignator))
                    pm = false;
                else if (in.LiteralIgnoringAsciiCase(culture.pmDesignator))
                    pm = true;
                else
                    ok = false;
                break;
            case ' ':
                for (std::size_t k = 0; k < count && ok; ++k) ok = in.Space();
                break;
            default:
                ok = in.Literal(pattern.substr(i, count));
                break;
        }
        if (!ok) return std::nullopt;
        i += count;
    }
    if (!in.AtEnd()) return std::nullopt;
    // Settled after the loop, so the designator may stand before or after the hour in the pattern.
    // 12 AM gives 12 % 12 = 0, 12 PM gives 12 and 2 PM gives 14; an hour of 0 or 13 with a
    // designator is refused.
    if (pm) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (*pm ? 12 : 0);
    }
    return DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    bool msOk = millisecond >= 0 && millisecond < 1000;
    auto parts =
        FromParts(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond, kind);
    if (parts && msOk) {
        ticks_ = parts->ticks_;
    } else {
        // ticks_ keeps its default of 0, which is 0001-01-01, but the kind asked for stays.
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "invalid date %d-%d-%d %d:%d:%d.%d; using 0001-01-01", year,
                      month, day, hour, minute, second, millisecond);
        Log::Error(buffer);
    }
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t subSecondTicks, DateTimeKind kind) {
    // Past this check the sum cannot leave the calendar: 9999-12-31 23:59:59 with 9,999,999 ticks
    // is exactly MaxTicks, so the constructor has nothing to clamp.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        subSecondTicks < 0 || subSecondTicks >= TimeSpan::TicksPerSecond)
        return std::nullopt;
    std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay +
                         hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                         second * TimeSpan::TicksPerSecond + subSecondTicks;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Limited before the multiplication below, which could overflow on a large value.
    if (seconds < minSeconds || seconds > maxSeconds) {
        Log::Warning("unix time " + std::to_string(seconds) + " is beyond the calendar; clamped");
        seconds = std::clamp(seconds, minSeconds, maxSeconds);
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day;
}
// Day 0 starts at midnight, so whole hours since then, modulo 24, are the hour of the day; the
// smaller units work the same way.
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    std::int64_t days = ticks_ / TimeSpan::TicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % TimeSpan::TicksPerDay);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::Add(TimeSpan span) const {
    // Checked against the bounds first so the sum itself can never overflow.
    std::int64_t delta = span.Ticks();
    // ticks_ lies between 0 and MaxTicks, so neither bound can overflow, whatever the span.
    if (delta > MaxTicks - ticks_ || delta < -ticks_) {
        Log::Warning("date arithmetic went beyond the calendar; clamped");
        return DateTime(delta > 0 ? MaxTicks : 0, kind_);
    }
    return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::ToUniversal() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant, which is what we are looking for: a first guess with
    // the offset at the local reading, then the offset at that guess (right across DST changes).
    DateTime guess = DateTime(ticks_).Add(-Clock::OffsetAt(DateTime(ticks_, DateTimeKind::Utc)));
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. A local 01:30 that day first gets +2,
    // so the guess is 23:30 the day before; the offset there is +1, which gives the right 00:30
    // UTC.
    return DateTime(ticks_).Add(-Clock::OffsetAt(guess)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::ToLocal() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_)
        .Add(Clock::OffsetAt(DateTime(ticks_, DateTimeKind::Utc)))
        .WithKind(DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixSeconds() const {
    return FloorDiv(ToUniversal().ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

std::string DateTime::ToIsoString() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(), Day(),
                  Hour(), Minute(), Second(), static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
    std::string out = buffer;
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // Local reading minus UTC is the offset: 14:37 against 13:37 gives 60 minutes, written
        // +01:00. The sign is written apart so that -90 becomes -01:30 rather than two negative
        // parts.
        std::int64_t minutes = (*this - ToUniversal()).Ticks() / TimeSpan::TicksPerMinute;
        out += minutes < 0 ? '-' : '+';
        minutes = minutes < 0 ? -minutes : minutes;
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(minutes / 60),
                      static_cast<long long>(minutes % 60));
        out += buffer;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    Reader in(text);
    int year, month, day, hour, minute, second;
    if (!(in.Digits(4, 4, year) && in.Literal("-") && in.Digits(2, 2, month) && in.Literal("-") &&
          in.Digits(2, 2, day) && in.Literal("T") && in.Digits(2, 2, hour) && in.Literal(":") &&
          in.Digits(2, 2, minute) && in.Literal(":") && in.Digits(2, 2, second)))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (in.Literal(".")) {
        int digits = 0;
        while (digits < 7 && in.Peek() >= '0' && in.Peek() <= '9') {
            fraction = fraction * 10 + (in.Peek() - '0');
            in.Skip();
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Pads to seven digits, which makes the fraction a tick count: .5 becomes 5,000,000. An
        // eighth digit is left unread and fails the AtEnd check.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    if (in.Literal("Z")) {
        kind = DateTimeKind::Utc;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        bool negative = in.Peek() == '-';
        in.Skip();
        int offsetHours, offsetMinutes;
        if (!(in.Digits(2, 2, offsetHours) && in.Literal(":") && in.Digits(2, 2, offsetMinutes)) ||
            offsetHours > 14 || offsetMinutes > 59)
            return std::nullopt;
        offsetTicks = (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) *
                      (negative ? -1 : 1);
        kind = DateTimeKind::Local;
    }
    if (!in.AtEnd()) return std::nullopt;
    auto parsed = FromParts(year, month, day, hour, minute, second, fraction, kind);
    if (!parsed || kind != DateTimeKind::Local) return parsed;
    // The reading less its offset is the UTC instant. It is refused rather than clamped when
    // outside the calendar: 0001-01-01T00:00:00+01:00 would lie an hour before tick 0.
    std::int64_t utc = parsed->ticks_ - offsetTicks;
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    // ToLocal applies the clock's offset, not the text's, so the hour may change: 12:00+02:00 is
    // 10:00 UTC and reads 11:00 where the clock is one hour ahead.
    return DateTime(utc, DateTimeKind::Utc).ToLocal();
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    static constexpr std::array<std::string_view, 4> patterns{"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy",
                                                              "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    // Each pattern must use up the whole text, so a date-only form cannot accept the start of a
    // longer one, and the round-trip text, with its T, falls through to ParseIso.
    for (auto pattern : patterns)
        if (auto parsed = ParsePattern(text, pattern, Culture::Invariant())) return parsed;
    return ParseIso(text);
}

std::string DateTime::ToShortString(const Culture& culture) const {
    return FormatPattern(*this, culture.shortDateTimePattern, culture);
}

// The pattern letters cover neither fraction nor kind, so a value written by ToShortString comes
// back in whole seconds and as Unspecified.
std::optional<DateTime> DateTime::ParseShort(std::string_view text, const Culture& culture) {
    return ParsePattern(text, culture.shortDateTimePattern, culture);
}

}  // namespace engine
