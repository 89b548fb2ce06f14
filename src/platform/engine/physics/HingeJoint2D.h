#pragma once

#include "platform/engine/physics/Joint2D.h"

namespace engine {

// Lets the body turn about the anchor, within `limits` (degrees from the tied pose) when
// `useLimits`.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    struct Limits {
        float min = 0, max = 0;
    };
    Limits limits() const { return limits_; }
    void SetLimits(Limits limits);

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) override;

private:
    Limits limits_;
};

}  // namespace engine
