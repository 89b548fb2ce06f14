#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/tween/Motion.h"

namespace engine {

// To an end position in `count` hops, each rising `power` above the straight line (on y).
class JumpMotion final : public Motion<Vec3> {
public:
    JumpMotion(Vec3 end, float power, int count);

    void Begin(const Vec3& current, bool relative) override;
    Vec3 At(float e, int loop, bool incremental) const override;

private:
    Vec3 end_;
    float power_;
    int count_;
    Vec3 start_, change_;
};

}  // namespace engine
