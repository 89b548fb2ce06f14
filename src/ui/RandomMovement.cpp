/*
 * Start records the origin, picks a target and jumps straight to it; from then on Update steps
 * towards the target and picks another once within 0.1 units. Both write z as 0.
 */
#include "ui/RandomMovement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/system/Random.h"

using namespace engine;

void RandomMovement::PickTarget() {
    // A random point of the unit disc, as a direction.
    Vec2 p;
    // Points in the square's corners are drawn again, since keeping them would favour the
    // diagonals.
    do {
        p = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    } while (p.magnitude() > 1);
    float length = p.magnitude();
    Vec2 direction = length > 0.00001f ? p / length : Vec2();
    // The direction has length 1, so targets lie on the circle itself: origin (2, 3), radius 1 and
    // direction (0.6, 0.8) give (2.6, 3.8).
    targetPosition = Vec2(initialPosition.x, initialPosition.y) + direction * radius;
}

void RandomMovement::Start() {
    initialPosition = transform().position();
    PickTarget();
    transform().SetPosition({targetPosition.x, targetPosition.y, 0});
}

void RandomMovement::Update() {
    Vec3 here = transform().position();
    Vec2 at(here.x, here.y);
    if ((at - targetPosition).magnitude() < 0.1f) PickTarget();
    Vec2 toTarget = targetPosition - at;
    float step = speed * Time::deltaTime(), distance = toTarget.magnitude();
    // A step that would reach the target lands on it: 0.05 away with a step of 0.1, the scaling
    // would overshoot to twice the distance.
    Vec2 next = distance <= step || distance == 0 ? targetPosition : at + toTarget * (step / distance);
    transform().SetPosition({next.x, next.y, 0});
}
