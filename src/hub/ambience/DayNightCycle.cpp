/*
 * Turns the local clock into a fraction of a day, sorts that into a phase and raises TimeChange
 * when the phase differs from the previous one. Nothing here polls: the time stands still between
 * calls to UpdateTime.
 */
#include "hub/ambience/DayNightCycle.h"

#include "platform/system/Clock.h"

namespace Nilo {

using namespace engine;
using Phase = Enums::DayNightCycle;

void DayNightCycle::Awake() {
    inst = this;
    // Raised after inst is set, because a waiting listener reads inst as soon as it hears this.
    Created.Raise();
}

float DayNightCycle::NormalizedTimeOf(double secondsSinceMidnight) {
    return static_cast<float>(secondsSinceMidnight) / 86400.0f;
}

Phase DayNightCycle::GetCycle(float t) {
    if (t >= SunriseTime && t < DayTime) return Phase::Sunrise;
    if (t >= DayTime && t < SunsetTime) return Phase::Day;
    if (t >= SunsetTime && t < NightTime) return Phase::Sunset;
    if ((t >= NightTime && t < 1) || (t >= 0 && t < SunriseTime)) return Phase::Night;
    return Phase::Undefined;
}

bool DayNightCycle::Allows(Phase allowed, Phase phase) {
    const auto flags = static_cast<int>(phase);
    return (static_cast<int>(allowed) & flags) == flags;
}

void DayNightCycle::UpdateTime() {
    normalizedTime = NormalizedTimeOf(Clock::LocalNow().TimeOfDay().TotalSeconds());
    _CurrentCycle = GetCycle(normalizedTime);
    if (_CurrentCycle != Phase::Undefined && _CurrentCycle == _PreviousCycle) return;
    _PreviousCycle = _CurrentCycle;
    TimeChange.Raise(_CurrentCycle);
}

}  // namespace Nilo
