#pragma once

#include <functional>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class ParticleSystem;
}

namespace Nilo {

// One weather of the hub map: its particle systems emit for a while, then stop and leave their
// particles 10 s to fade before the weather hides and says it has finished. Hidden while idle.
class Weather : public engine::Component {
public:
    static constexpr float kFadeSeconds = 10;

    Enums::DayNightCycle _CycleToShow = Enums::DayNightCycle::Undefined;
    std::vector<engine::Ref<engine::ParticleSystem>> _Systems;
    float duration = 0;
    std::vector<std::function<void()>> weatherFinished;

    virtual void StartWeather(float seconds, std::function<void()> finished);
    virtual void StopWeather();

protected:
    void OnDestroy() override;
    // Every system of the weather, children's included.
    std::vector<engine::ParticleSystem*> Systems();

    engine::TweenHandle stopTimer_, fadeTimer_;
};

// Rain whose rainbow comes out 5 s to half the rain's time after it starts, except at night, and
// goes again when the rain stops.
class RainRainbowCombo : public Weather {
public:
    engine::Ref<engine::GameObject> _Rainbow;

    void StartWeather(float seconds, std::function<void()> finished) override;
    void StopWeather() override;

private:
    engine::TweenHandle rainbowTimer_;
};

// Runs the map's weathers one after another: each for 60 s, the next chosen at random among those
// allowed in the current phase, never the same twice in a row. When none is allowed it looks
// again a minute later.
class WeatherEffects : public engine::Component {
public:
    static constexpr float kWeatherSeconds = 60;
    static constexpr float kRetrySeconds = 60;

    std::vector<engine::Ref<Weather>> _AllWeather;
    int index = -1;
    int previndex = -1;

    void StartWeather();
    void ChangeWeather();

protected:
    void Start() override { StartWeather(); }
    void OnEnable() override;
    void OnDestroy() override { retry_.Kill(); }

private:
    engine::TweenHandle retry_;
    // A turn that came while the rotation was hidden, taken when it shows again.
    bool turnWaiting_ = false;
};

}  // namespace Nilo
