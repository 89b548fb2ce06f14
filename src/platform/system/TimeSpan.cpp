#include "platform/system/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Out-of-range or NaN inputs saturate instead of overflowing: a corrupt saved duration should
// become "very long", not undefined behaviour.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    if (std::isnan(ticks)) return TimeSpan();
    constexpr double limit = 9.2e18;
    if (ticks >= limit) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -limit) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return FromUnits(ms, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}

}  // namespace engine
