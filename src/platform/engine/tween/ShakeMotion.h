#pragma once

#include <random>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/tween/Motion.h"

namespace engine {

// Random jolts around the start, `vibrato` per second, each within `strength` on its axis, and
// back to the start at the end. Each jolt heads roughly opposite the last; `randomness` (degrees,
// 0..180) is how far it may stray from that. With `fadeOut` the jolts shrink to nothing.
class ShakeMotion final : public Motion<Vec3> {
public:
    // The jolts are drawn here, from the generator given (the tween manager's own).
    ShakeMotion(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                std::mt19937& random);

    void Begin(const Vec3& current, bool relative) override;
    Vec3 At(float e, int loop, bool incremental) const override;

private:
    std::vector<Vec3> offsets_;  // first and last are zero
    Vec3 start_;
};

}  // namespace engine
