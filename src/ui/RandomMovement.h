#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Wanders from point to point within `radius` of where it started.
class RandomMovement : public engine::Component {
public:
    float radius = 1;
    float speed = 1;
    engine::Vec2 targetPosition;
    engine::Vec3 initialPosition;

protected:
    void Start() override;
    void Update() override;

private:
    void PickTarget();
};
