#pragma once

#include <array>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Sprite.h"

namespace engine {
class Graphic;
class Image;
class Light2D;
class SpriteRenderer;
}  // namespace engine

namespace Nilo {

// The restylers of the hub map's day and night: small behaviours that give one object the look
// of the phase, or of the night factor of the time of day.

// Listens to the cycle's phase while enabled and applies the current one at once. Enabled before
// any cycle exists (another scene, or before the hub's is made), it keeps its authored look, says
// so once, and joins the first cycle created.
class DayNightPhaseListener : public engine::Component {
public:
    // A new phase; Undefined changes nothing.
    void SwapIcon(Enums::DayNightCycle phase);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Apply(Enums::DayNightCycle phase) = 0;

private:
    void Join();

    engine::Subscription phase_, created_;
    bool saidMissing_ = false;
};

// The image's colour is the phase's: Sunrise, Day, Sunset, Night.
class DayNightColorCycle : public DayNightPhaseListener {
public:
    std::array<engine::Color, 4> _Colors{};
    engine::Ref<engine::Graphic> _Image;

protected:
    void Apply(Enums::DayNightCycle phase) override;
};

// The UI image shows the phase's sprite: Sunrise, Day, Sunset, Night.
class DayNightUI : public DayNightPhaseListener {
public:
    std::array<engine::SpriteRef, 4> _Icons{};
    engine::Ref<engine::Image> _IconImage;

protected:
    void Apply(Enums::DayNightCycle phase) override;
};

// The sprite renderer shows [0] by day, [1] at sunrise and sunset, [2] at night.
class DayNightSprite : public DayNightPhaseListener {
public:
    std::array<engine::SpriteRef, 3> _Icons{};
    engine::Ref<engine::SpriteRenderer> _IconImage;

protected:
    void Apply(Enums::DayNightCycle phase) override;
};

// [1] shows at night, [0] in every other phase.
class DayNightObject : public DayNightPhaseListener {
public:
    std::array<engine::Ref<engine::GameObject>, 2> _Objs{};

protected:
    void Apply(Enums::DayNightCycle phase) override;
};

// At night the object shows exactly when _ActiveNight is set; in the other phases when it is not.
class DayNightToggle : public DayNightPhaseListener {
public:
    engine::Ref<engine::GameObject> _Obj;
    bool _ActiveNight = false;

protected:
    void Apply(Enums::DayNightCycle phase) override;
};

// The two windows of a night factor: it is 1 before the morning window, falls to 0 over the
// first half of it, is 0 until the second half of the evening window and rises to 1 over it.
struct NightWindows {
    float _Min1Time = 0.2f, _Max1Time = 0.3f, _Min2Time = 0.75f, _Max2Time = 0.85f;

    float Factor(float t) const;
};

// The current cycle's time of day, or -1 without a cycle.
float CycleTime();

// A light's intensity from the night factor.
class NightLights : public engine::Component, public NightWindows {
public:
    float _MinIntensity = 0, _MaxIntensity = 1;
    engine::Ref<engine::Light2D> _Light;

    void UpdateIntensity();

protected:
    void Awake() override;
    void Update() override { UpdateIntensity(); }
};

// A sprite's (or else an image's) alpha from the night factor; its colour kept.
class DayNightAlpha : public engine::Component, public NightWindows {
public:
    float _MinIntensity = 0, _MaxIntensity = 1;
    engine::Ref<engine::SpriteRenderer> _Renderer;
    engine::Ref<engine::Image> _Image;

protected:
    void Awake() override;
    void Update() override;
};

// A UI graphic's colour between its day and night colours, by the night factor.
class DayNightColorCustom : public engine::Component, public NightWindows {
public:
    engine::Color _DayColor = engine::Color::white(), _NightColor = engine::Color::white();
    engine::Ref<engine::Graphic> _graphic;

protected:
    void Awake() override;
    void Update() override;
};

// A world position between its day and night places, by the night factor.
class DayNightSplineMovement : public engine::Component, public NightWindows {
public:
    engine::Vec3 _DayPos, _NightPos;

protected:
    void Update() override;
};

}  // namespace Nilo
