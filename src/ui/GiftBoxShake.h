#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

// A gift box that hops, wiggles and settles, then rests, over and over.
class GiftBoxShake : public engine::Component {
public:
    engine::Ref<engine::RectTransform> giftBoxImage;
    float riseAmount = 10;
    engine::Vec3 scaleUpValue{1.1f, 1.1f, 1};
    float rotationAngle = 10;
    float riseAndScaleDuration = 0.5f;
    float rotationDuration = 0.125f;
    float pauseDuration = 2.5f;
    float startingDelay = 0;
    int loopCount = -1;

    // The box finishes the cycle it is in (its rest included) and then stays still.
    void StopAfterNextCycle() { stopAfterCycle_ = true; }
    bool IsShaking() const { return sequence_.IsActive(); }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Play();
    void Stop();

    engine::Vec3 startPosition_, startScale_{1, 1, 1};
    engine::Sequence sequence_;
    engine::TweenHandle delay_;
    bool stopAfterCycle_ = false;
};
