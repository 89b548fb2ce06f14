/*
 * Runs each weather on two timers and chains the weathers into a rotation. Starting plays the
 * particle systems and arms the stop timer; stopping ends emission and arms the fade timer, whose
 * end hides the object and calls the listeners. The rotation registers itself as such a listener
 * and picks the next weather, so a turn with 60 s of emission takes about 70 s. When no weather
 * qualifies, a retry timer takes the listener's place.
 */
#include "hub/ambience/Weather.h"

#include "hub/ambience/DayNightCycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/system/Random.h"

namespace Nilo {

using namespace engine;
using Phase = Enums::DayNightCycle;

namespace {
// Without a cycle instance the phase counts as Undefined, so the weathers can run on a map that
// has none.
Phase CurrentPhase() {
    return DayNightCycle::inst ? DayNightCycle::inst->_CurrentCycle : Phase::Undefined;
}
}  // namespace

std::vector<ParticleSystem*> Weather::Systems() {
    std::vector<ParticleSystem*> out;
    for (auto& system : _Systems) {
        if (!system) continue;
        out.push_back(system.get());
        // The search may return the system itself along with its children, so it is skipped here
        // to be listed once.
        for (ParticleSystem* child : system->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (child != system.get()) out.push_back(child);
    }
    return out;
}

void Weather::StartWeather(float seconds, std::function<void()> finished) {
    for (ParticleSystem* system : Systems()) system->Play();
    duration = seconds;
    if (finished) weatherFinished.push_back(std::move(finished));
    stopTimer_.Kill();
    // The call is virtual: when the time runs out, a derived weather's own StopWeather runs, which
    // is how the rainbow goes with the rain.
    stopTimer_ = DOVirtual::DelayedCall(
                     seconds, [this] { StopWeather(); }, true)
                     .SetTarget(Ref<Weather>(this));
}

void Weather::StopWeather() {
    for (ParticleSystem* system : Systems()) system->Stop();
    fadeTimer_.Kill();
    fadeTimer_ = DOVirtual::DelayedCall(
                     kFadeSeconds,
                     [this] {
                         // The list is emptied before the calls because a listener may start a
                         // weather and so add a new callback while this loop runs. Hiding also
                         // comes first, so it cannot undo an activation made by a listener.
                         auto listeners = std::move(weatherFinished);
                         weatherFinished.clear();
                         gameObject()->SetActive(false);
                         for (auto& listener : listeners)
                             if (listener) listener();
                     },
                     true)
                     .SetTarget(Ref<Weather>(this));
}

void Weather::OnDestroy() {
    stopTimer_.Kill();
    fadeTimer_.Kill();
}

void RainRainbowCombo::StartWeather(float seconds, std::function<void()> finished) {
    Weather::StartWeather(seconds, std::move(finished));
    // A rainbow still pending from an earlier start is dropped before the night check, so it
    // cannot come out during a night rain.
    rainbowTimer_.Kill();
    if (CurrentPhase() == Phase::Night) return;
    // For 60 s of rain the delay is 5 to 30 s. The bounds are in order for rains of 10 s or more.
    const float delay = Random::Range(5.0f, seconds * 0.5f);
    rainbowTimer_ = DOVirtual::DelayedCall(
                        delay,
                        [this] {
                            if (_Rainbow) _Rainbow->SetActive(true);
                        },
                        true)
                        .SetTarget(Ref<RainRainbowCombo>(this));
}

void RainRainbowCombo::StopWeather() {
    Weather::StopWeather();
    // The rainbow goes with the rain (and never comes out after it).
    rainbowTimer_.Kill();
    if (_Rainbow) _Rainbow->SetActive(false);
}

void WeatherEffects::OnEnable() {
    // On the first enable no turn is waiting, and Start begins the rotation instead.
    if (!turnWaiting_) return;
    turnWaiting_ = false;
    StartWeather();
}

void WeatherEffects::StartWeather() {
    retry_.Kill();
    if (!isActiveAndEnabled()) {
        turnWaiting_ = true;
        return;
    }
    const int count = static_cast<int>(_AllWeather.size());
    const Phase phase = CurrentPhase();
    if (count > 0) {
        // The walk begins at a random place and goes round once, so every weather is tried before
        // giving up: with 4 weathers and a start of 2 the order is 2, 3, 0, 1.
        const int start = Random::Range(0, count);
        for (int step = 0; step < count; ++step) {
            const int at = (start + step) % count;
            Weather* weather = _AllWeather[at].get();
            if (!weather || at == previndex || !DayNightCycle::Allows(weather->_CycleToShow, phase)) continue;
            index = previndex = at;
            // A finished weather has hidden itself, so it is shown again before its systems play.
            weather->gameObject()->SetActive(true);
            weather->StartWeather(kWeatherSeconds, [self = Ref<WeatherEffects>(this)] {
                if (self) self->ChangeWeather();
            });
            return;
        }
    }
    // Nothing may run now (the only weather allowed has just run, or none is): a minute later
    // the phase may allow another.
    index = -1;
    retry_ = DOVirtual::DelayedCall(
                 kRetrySeconds,
                 [self = Ref<WeatherEffects>(this)] {
                     if (self) self->StartWeather();
                 },
                 true)
                 .SetTarget(Ref<WeatherEffects>(this));
}

void WeatherEffects::ChangeWeather() {
    // The index is -1 while a retry is pending, and then there is nothing to stop.
    if (index >= 0 && index < static_cast<int>(_AllWeather.size()) && _AllWeather[index])
        _AllWeather[index]->StopWeather();
    StartWeather();
}

}  // namespace Nilo
