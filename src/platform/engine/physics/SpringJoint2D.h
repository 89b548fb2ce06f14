#pragma once

#include "platform/engine/physics/Joint2D.h"

namespace engine {

// Pulls the two anchors towards `distance` apart like a spring of `frequency` (Hz) and
// `dampingRatio`; with `autoConfigureDistance`, the distance is the one they have when tied.
class SpringJoint2D : public Joint2D {
public:
    float distance = 0.005f;
    float dampingRatio = 0;
    float frequency = 1;
    bool autoConfigureDistance = true;

protected:
    b2Joint* Create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) override;
};

}  // namespace engine
