#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class Rigidbody2D;
}

// Bursts its pieces apart once, from a point near it, when it is made.
class SimpleRigidbodyExplosion : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody2D>> _Rigidbodies;
    float force = 0;
    float radius = 0;
    engine::Vec3 pos;  // the burst's centre, from its own position

protected:
    void Awake() override;
};
