/*
 * Eases an object's z rotation back to upright by a share of its signed lean.
 */
#include "app/legtest.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Nilo {

float legtest::Lean(float eulerZ) {
    float angle = std::fmod(eulerZ, 360.f);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

// At speed 5 and a 0.02 s step, 350 reads as -10 and becomes 351.
void legtest::FixedUpdate() {
    engine::Transform& leg = gameObject()->transform;
    const float angle = Lean(leg.eulerZ());
    leg.SetEulerZ(leg.eulerZ() - angle * rotationSpeed * engine::Time::fixedDeltaTime());
}

}  // namespace Nilo
