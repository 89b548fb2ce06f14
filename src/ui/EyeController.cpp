/*
 * Moves each eye a little every frame toward a goal near its start position, in the target's
 * direction. Start records those positions, and they must be the resting ones.
 */
#include "ui/EyeController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace engine;

void EyeController::Start() {
    if (leftEye) leftStart_ = leftEye->transform.localPosition;
    if (rightEye) rightStart_ = rightEye->transform.localPosition;
}

void EyeController::Update() {
    if (leftEye) Follow(*leftEye, leftStart_);
    if (rightEye) Follow(*rightEye, rightStart_);
}

void EyeController::Follow(GameObject& eye, Vec3 start) const {
    Vec3& p = eye.transform.localPosition;
    // With no target the eye returns to rest at once, without easing.
    if (!target) {
        p = start;
        return;
    }
    Transform* socket = eye.transform.parent();
    Vec3 from = socket ? socket->position() : Vec3();
    Vec3 offset = target->transform.position() - from;
    float length = offset.magnitude();
    // Shortens the offset but keeps its direction: length 1 with a limit of 0.2 is scaled by 0.2.
    if (length > maxDistanceFromCenter) offset = offset * (maxDistanceFromCenter / length);
    // The clamp stops a long frame from overshooting the goal.
    float t = std::clamp(followSpeed * Time::deltaTime(), 0.0f, 1.0f);
    Vec3 goal = start + offset;
    p = p + (goal - p) * t;
}
