#include "ui/MaintainScale.h"

#include <cmath>

#include "platform/engine/GameObject.h"

void MaintainScale::Start() {
    initialScale = transform().localScale;
}

void MaintainScale::Update() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    engine::Vec3 s = parent->lossyScale();
    // A parent growing from nothing (a pop-in) would make this huge or infinite; wait for it.
    constexpr float kNearZero = 1e-4f;
    if (std::fabs(s.x) < kNearZero || std::fabs(s.y) < kNearZero || std::fabs(s.z) < kNearZero) return;
    transform().localScale = {initialScale.x / s.x, initialScale.y / s.y, initialScale.z / s.z};
}
