#include "ui/Pendulum.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/system/Log.h"

void Pendulum::Start() {
    angle = targetAngle = initialAngle * engine::math::kDeg2Rad;
    if (gameObject()->childCount() > 0)
        ballTransform = gameObject()->GetChild(0);
    else
        engine::Log::Error(
            "No child object named 'Ball' found. Please create a child object to represent the pendulum's "
            "ball.");
}

void Pendulum::Update() {
    float dt = engine::Time::deltaTime();
    angularVelocity -= gravity / length * std::sin(angle) * dt;
    angularVelocity *= 1 - damping * dt;
    if (std::fabs(angularVelocity) < minimumSpeed)
        angularVelocity = angularVelocity < 0 ? -minimumSpeed : minimumSpeed;
    angle += angularVelocity * dt * direction;
    targetAngle += (angle - targetAngle) * std::clamp(easingFactor * dt, 0.0f, 1.0f);
    transform().localEulerZ = targetAngle * engine::math::kRad2Deg;
    if (ballTransform)
        ballTransform->transform.localEulerZ =
            std::sin(static_cast<float>(engine::Time::time()) * ballRotationSpeed) * 20;
}
