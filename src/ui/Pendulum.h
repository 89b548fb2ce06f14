#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// A swinging arm that never comes to rest, with a wobbling ball on its first child.
class Pendulum : public engine::Component {
public:
    float length = 2;
    float gravity = 20;
    float initialAngle = 30;  // degrees
    float damping = 0.05f;
    float easingFactor = 2;
    float minimumSpeed = 0.5f;
    float ballRotationSpeed = 30;
    float direction = 1;

    float angularVelocity = 0;
    float angle = 0;  // radians
    float targetAngle = 0;
    engine::Ref<engine::GameObject> ballTransform;

protected:
    void Start() override;
    void Update() override;
};
