#include "ui/RotateInDirection.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace engine;

// Where it stood two frames back.
Routine RotateInDirection::RecordPosition() {
    for (;;) {
        co_await NextFrame();
        co_await EndOfFrame();
        Vec3 p = transform().localPosition;
        prevPos = {p.x, p.y};
    }
}

void RotateInDirection::Update() {
    Vec3 p = transform().localPosition;
    Vec2 movement = Vec2(p.x, p.y) - prevPos;
    if (movement.x * movement.x + movement.y * movement.y < 1e-10f) return;
    float goal = std::atan2(movement.y, movement.x) * math::kRad2Deg;
    float now = transform().eulerZ();
    float t = std::clamp(Time::deltaTime() * _RotateSpeed, 0.0f, 1.0f);
    // About one axis, turning a share of the way round the shorter side.
    transform().SetEulerZ(now + math::WrapAngle(goal - now) * t);
}
