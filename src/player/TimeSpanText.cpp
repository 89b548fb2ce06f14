/*
 * Converts time spans to and from their constant text form. Writing splits the tick count by
 * division and remainder. Reading goes through the text once from left to right with two helpers
 * that move a shared position forward as they match, and tests the ranges only when all parts have
 * been taken.
 */
#include "player/TimeSpanText.h"

#include <cstdint>
#include <cstdio>

namespace Nilo {
namespace {

using engine::TimeSpan;

// Reads up to maxDigits decimal digits; false when there is none.
bool Number(std::string_view text, std::size_t& pos, std::size_t maxDigits, std::int64_t& out) {
    std::size_t start = pos;
    out = 0;
    // Digits beyond maxDigits stay unread and make the caller's next step fail: in "00:000:00" the
    // minutes take two zeros, and the third stands where a colon is wanted.
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        out = out * 10 + (text[pos++] - '0');
    return pos > start;
}

// Moves pos only on a match, so it can also probe for an optional character such as the sign.
bool Separator(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string TimeSpanText::ToConstant(TimeSpan span) {
    std::int64_t ticks = span.Ticks();
    // The magnitude as unsigned, so the most negative span has one too.
    std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    const auto perHour = static_cast<std::uint64_t>(TimeSpan::TicksPerHour);
    const auto perMinute = static_cast<std::uint64_t>(TimeSpan::TicksPerMinute);
    const auto perSecond = static_cast<std::uint64_t>(TimeSpan::TicksPerSecond);

    std::string text = ticks < 0 ? "-" : "";
    char buffer[48];
    // One day, two hours and half a second become "1.02:00:00.5000000"; without the day the text
    // starts at "02:".
    if (std::uint64_t days = magnitude / perDay; days > 0) {
        std::snprintf(buffer, sizeof buffer, "%llu.", static_cast<unsigned long long>(days));
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu",
                  static_cast<unsigned long long>(magnitude / perHour % 24),
                  static_cast<unsigned long long>(magnitude / perMinute % 60),
                  static_cast<unsigned long long>(magnitude / perSecond % 60));
    text += buffer;
    // Padded with zeros on the left, since the place of a digit gives its worth: 500 ticks are
    // ".0000500".
    if (std::uint64_t fraction = magnitude % perSecond; fraction > 0) {
        std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
        text += buffer;
    }
    return text;
}

std::optional<TimeSpan> TimeSpanText::ParseConstant(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = Separator(text, pos, '-');
    std::int64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // This number is days or hours, and only the character after it tells which. In "3.04:00:00"
    // the dot makes it 3 days and an hour number must follow; in "04:00:00" it is the hours
    // already.
    if (!Number(text, pos, 8, first)) return std::nullopt;
    if (Separator(text, pos, '.')) {
        days = first;
        if (!Number(text, pos, 2, hours)) return std::nullopt;
    } else {
        hours = first;
    }
    if (!(Separator(text, pos, ':') && Number(text, pos, 2, minutes) && Separator(text, pos, ':') &&
          Number(text, pos, 2, seconds)))
        return std::nullopt;
    if (Separator(text, pos, '.')) {
        std::size_t start = pos;
        if (!Number(text, pos, 7, fraction)) return std::nullopt;
        // Brings a short fraction up to seven digits: "5" is multiplied by ten six times to
        // 5000000, while "05" gets five rounds and becomes 500000.
        for (std::size_t digits = pos - start; digits < 7; ++digits) fraction *= 10;
    }
    // A span of up to 10675198 whole days and the rest of a day stays inside the tick range.
    if (pos != text.size() || days > 10'675'198 || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    std::int64_t ticks = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                         minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond + fraction;
    // The sign covers the whole sum, so "-1.06:00:00" is minus 30 hours, not minus a day plus six
    // hours.
    return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace Nilo
