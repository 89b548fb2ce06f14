#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/tween/Motion.h"

namespace engine {

// A blow in the punch direction that swings back and forth `vibrato` times, dying away, and ends
// where it began. Elasticity 1 swings as far the other way; 0 only back to the start.
class PunchMotion final : public Motion<Vec3> {
public:
    PunchMotion(Vec3 punch, int vibrato, float elasticity);

    void Begin(const Vec3& current, bool relative) override;
    Vec3 At(float e, int loop, bool incremental) const override;

private:
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 start_;
};

}  // namespace engine
