#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Pops in, pulses once for attention, shrinks away and hides.
class ScaleAnimation : public engine::Component {
public:
    engine::Vec3 startScale{0, 0, 0};
    engine::Vec3 endScale{1, 1, 1};
    float scaleInDuration = 1, attentionDuration = 1.5f, scaleOutDuration = 1;
    float bounceScaleMultiplier = 1.2f;

protected:
    void Start() override;
};
