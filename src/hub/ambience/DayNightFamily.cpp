/*
 * Two groups of behaviours restyle objects by the hub's time of day. The phase listeners wait for
 * TimeChange and pass each defined phase through SwapIcon to their own Apply. The others read
 * CycleTime each frame and blend between two values by Factor, leaving their object alone while no
 * cycle exists.
 */
#include "hub/ambience/DayNightFamily.h"

#include <algorithm>

#include "hub/ambience/DayNightCycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Light2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Log.h"

namespace Nilo {

using namespace engine;
using Phase = Enums::DayNightCycle;

namespace {

// The order matches the four-entry colour and icon arrays. Undefined or a mix of flags gives -1,
// which is no valid index, so SwapIcon drops Undefined before Apply is reached.
int PhaseIndex(Phase phase) {
    switch (phase) {
        case Phase::Sunrise:
            return 0;
        case Phase::Day:
            return 1;
        case Phase::Sunset:
            return 2;
        case Phase::Night:
            return 3;
        default:
            return -1;
    }
}

float Ratio(float t, float from, float to) {
    // A window of no width would divide by zero; it counts as not yet begun.
    if (from == to) return 0;
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

}  // namespace

// ---- the phase listeners ----

void DayNightPhaseListener::OnEnable() {
    if (DayNightCycle::inst) {
        Join();
        return;
    }
    if (!saidMissing_)
        Log::Warning("Day and night: " + gameObject()->name +
                     " has no cycle to follow yet; it keeps its look");
    saidMissing_ = true;
    created_ = DayNightCycle::Created.Subscribe([this] {
        if (isActiveAndEnabled()) Join();
    });
}

void DayNightPhaseListener::Join() {
    created_.Reset();
    auto cycle = DayNightCycle::inst;
    if (!cycle) return;
    phase_ = cycle->TimeChange.Subscribe([this](Phase phase) { SwapIcon(phase); });
    // TimeChange speaks only of later changes, so the present phase is applied here. When Created
    // led here, the new cycle is still Undefined: this call does nothing and the cycle's first
    // UpdateTime brings the look.
    SwapIcon(cycle->_CurrentCycle);
}

void DayNightPhaseListener::OnDisable() {
    phase_.Reset();
    created_.Reset();
}

void DayNightPhaseListener::SwapIcon(Phase phase) {
    if (phase == Phase::Undefined) return;
    Apply(phase);
}

void DayNightColorCycle::Apply(Phase phase) {
    if (_Image) _Image->SetColor(_Colors[PhaseIndex(phase)]);
}

void DayNightUI::Apply(Phase phase) {
    if (_IconImage) _IconImage->SetSprite(_Icons[PhaseIndex(phase)]);
}

void DayNightSprite::Apply(Phase phase) {
    if (!_IconImage) return;
    const int i = phase == Phase::Day ? 0 : phase == Phase::Night ? 2 : 1;
    _IconImage->sprite = _Icons[i];
}

void DayNightObject::Apply(Phase phase) {
    // Both are hidden before one is shown, so an object placed in both slots still ends up
    // visible.
    for (auto& obj : _Objs)
        if (obj) obj->SetActive(false);
    const auto& shown = _Objs[phase == Phase::Night ? 1 : 0];
    if (shown) shown->SetActive(true);
}

void DayNightToggle::Apply(Phase phase) {
    if (_Obj) _Obj->SetActive((phase == Phase::Night) == _ActiveNight);
}

// ---- the night-factor behaviours ----

float NightWindows::Factor(float t) const {
    // With the default window 0.2 to 0.3, a time of 0.225 is a quarter through and gives 1 - 0.5 =
    // 0.5; from 0.25 on the result is 0.
    if (t < 0.5f) return std::max(0.0f, 1 - 2 * Ratio(t, _Min1Time, _Max1Time));
    // With the default window 0.75 to 0.85, a time of 0.8 still gives 0, 0.825 gives 0.5 and 0.85
    // gives 1.
    return std::max(0.0f, 2 * Ratio(t, _Min2Time, _Max2Time) - 1);
}

float CycleTime() {
    return DayNightCycle::inst ? DayNightCycle::inst->normalizedTime : -1;
}

void NightLights::Awake() {
    if (!_Light) _Light = GetComponent<Light2D>();
    UpdateIntensity();
}

void NightLights::UpdateIntensity() {
    const float t = CycleTime();
    if (t < 0 || !_Light) return;
    _Light->intensity = _MinIntensity + (_MaxIntensity - _MinIntensity) * Factor(t);
}

void DayNightAlpha::Awake() {
    if (!_Renderer) _Renderer = GetComponent<SpriteRenderer>();
    // The image is looked up only when there is no sprite renderer, which takes precedence in
    // Update too.
    if (!_Renderer && !_Image) _Image = GetComponent<Image>();
}

void DayNightAlpha::Update() {
    const float t = CycleTime();
    if (t < 0) return;
    const float alpha = _MinIntensity + (_MaxIntensity - _MinIntensity) * Factor(t);
    if (_Renderer)
        _Renderer->color.a = alpha;
    else if (_Image)
        _Image->SetAlpha(alpha);
}

void DayNightColorCustom::Awake() {
    if (!_graphic) _graphic = GetComponent<Graphic>();
}

void DayNightColorCustom::Update() {
    const float t = CycleTime();
    if (t < 0 || !_graphic) return;
    const float f = Factor(t);
    _graphic->SetColor(
        {_DayColor.r + (_NightColor.r - _DayColor.r) * f, _DayColor.g + (_NightColor.g - _DayColor.g) * f,
         _DayColor.b + (_NightColor.b - _DayColor.b) * f, _DayColor.a + (_NightColor.a - _DayColor.a) * f});
}

void DayNightSplineMovement::Update() {
    const float t = CycleTime();
    if (t < 0) return;
    transform().SetPosition(_DayPos + (_NightPos - _DayPos) * Factor(t));
}

}  // namespace Nilo
