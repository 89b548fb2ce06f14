#include "ui/RotateLeg.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Rigidbody2D.h"

void RotateLeg::Update() {
    if (!leg || !characterBody) return;
    engine::Vec2 v = characterBody->velocity();
    // Standing still, the leg keeps the way it last pointed.
    if (v.sqrMagnitude() <= 0.01f) return;
    leg->transform.SetEulerZ(std::atan2(v.y, v.x) * engine::math::kRad2Deg);
}
