#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

// An idle pulse: while enabled, its target swells a little and back, forever.
class AnimateButton : public engine::Component {
public:
    engine::Ref<engine::RectTransform> animateTarget;
    float pulseScale = 1.05f;
    float pulseDuration = 0.5f;
    engine::Ease pulseEase = engine::Ease::InOutSine;
    engine::Vec3 originalScale{1, 1, 1};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform& Target() const;
};
