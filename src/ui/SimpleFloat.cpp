/*
 * Starts one endless up-and-down tween, drawing its duration, height and delay at random once, so
 * that neighbours drift out of step.
 */
#include "ui/SimpleFloat.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/system/Random.h"

void SimpleFloat::Start() {
    engine::Vec3 start = transform().position();
    float duration = engine::Random::Range(minDuration, maxDuration);
    float distance = engine::Random::Range(minFloatDistance, maxFloatDistance);
    float delay = engine::Random::Range(0.0f, maxStartDelay);
    // The loop count of -1 never ends, so OnDisable needs this handle to stop it.
    floatTween = engine::DOMove(transform(), start + engine::Vec3(0, distance, 0), duration)
                     .SetEase(floatEasing)
                     .SetDelay(delay)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}
