/*
 * Adds a sine wave along the punch to the start value, shrinking it linearly so that e 1 gives the
 * start again.
 */
#include "platform/engine/tween/PunchMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

PunchMotion::PunchMotion(Vec3 punch, int vibrato, float elasticity)
    : punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchMotion::Begin(const Vec3& current, bool) {
    start_ = current;
}

Vec3 PunchMotion::At(float e, int, bool) const {
    constexpr float kTwoPi = 6.28318530717958647692f;
    e = std::clamp(e, 0.0f, 1.0f);
    float swing = std::sin(e * static_cast<float>(vibrato_) * kTwoPi);
    if (swing < 0) swing *= elasticity_;
    // With vibrato 1, e 0.25 gives 0.75 of the punch and e 0.75 gives -0.25 times the elasticity.
    return start_ + punch_ * (swing * (1 - e));
}

}  // namespace engine
