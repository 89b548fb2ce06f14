#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenHandle.h"

// Bobs gently up and down, each object at its own pace and height.
class SimpleFloat : public engine::Component {
public:
    float minDuration = 1.5f, maxDuration = 2.5f;
    float minFloatDistance = 0.4f, maxFloatDistance = 0.6f;
    float maxStartDelay = 0.5f;
    engine::Ease floatEasing = engine::Ease::InOutSine;
    engine::TweenHandle floatTween;

protected:
    void Start() override;
    void OnDisable() override { floatTween.Kill(); }
};
