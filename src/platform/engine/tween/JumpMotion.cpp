/*
 * Moves in a straight line from the start to the end with parabolic hops added in y; Begin must
 * run before At.
 */
#include "platform/engine/tween/JumpMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpMotion::JumpMotion(Vec3 end, float power, int count)
    : end_(end), power_(power), count_(std::max(1, count)) {}

void JumpMotion::Begin(const Vec3& current, bool relative) {
    start_ = current;
    change_ = relative ? end_ : end_ - current;
}

Vec3 JumpMotion::At(float e, int loop, bool incremental) const {
    float k = incremental ? static_cast<float>(loop) + e : e;
    Vec3 p = start_ + change_ * k;
    float hops = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(count_);
    float f = hops - std::floor(hops);
    // Peaks at `power_` mid-hop: with two hops, e = 0.25 gives f = 0.5 and 4 * 0.5 * 0.5 = 1.
    p.y += power_ * 4 * f * (1 - f);
    return p;
}

}  // namespace engine
