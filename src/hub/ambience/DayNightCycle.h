#pragma once

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The hub scene's day-night cycle: the device's local time of day as a fraction of a day and
// its phase, recomputed when the hub shows and whenever the game gains or loses focus. A new
// phase is announced once to TimeChange; the rest of the game reads inst (absent outside the
// hub scene).
class DayNightCycle : public engine::Component {
public:
    static inline engine::Ref<DayNightCycle> inst;
    // Raised when a cycle is created, for restylers enabled before it.
    static inline engine::Event<> Created;

    static constexpr float SunriseTime = 0.2f;  // 04:48
    static constexpr float DayTime = 0.3f;      // 07:12
    static constexpr float SunsetTime = 0.75f;  // 18:00
    static constexpr float NightTime = 0.85f;   // 20:24

    float normalizedTime = 0;
    Enums::DayNightCycle _CurrentCycle = Enums::DayNightCycle::Undefined;
    Enums::DayNightCycle _PreviousCycle = Enums::DayNightCycle::Undefined;
    engine::Event<Enums::DayNightCycle> TimeChange;

    float GetNormalizedTime() const { return normalizedTime; }
    Enums::DayNightCycle GetCurrentCycle() const { return _CurrentCycle; }
    void UpdateTime();
    // The phase of a normalized time of day (Undefined outside [0, 1)).
    static Enums::DayNightCycle GetCycle(float t);
    // The time of day of a clock reading, as a fraction of a day.
    static float NormalizedTimeOf(double secondsSinceMidnight);
    // Whether a weather's allowed phases hold every flag of this phase.
    static bool Allows(Enums::DayNightCycle allowed, Enums::DayNightCycle phase);

    static void ResetStatics() {
        inst.Reset();
        Created.Clear();
    }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override { UpdateTime(); }
    void OnApplicationFocus(bool) override { UpdateTime(); }
};

}  // namespace Nilo
