/*
 * Moves the camera in two modes chosen by the dead flag. While it is false, LateUpdate eases the
 * view up toward highestY, the highest point reached plus an offset. Die fixes a goal below the
 * frog and sets the flag, which hands the movement to FixedUpdate; Reset clears it and hands
 * control back. Reset is also run by the level spawner's OnReset event, for as long as the
 * component is enabled.
 */
#include "actiongames/lilypad/SimpleCamera.h"

#include <algorithm>
#include <cmath>

#include "actiongames/lilypad/LevelSpawner.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"

namespace Games::Lilypad {

using namespace engine;

namespace {

// Critically damped smoothing toward `to`, as a spring that settles in about `smooth` seconds.
float SmoothDamp(float from, float to, float& speed, float smooth, float dt) {
    // The floor keeps the division below from hitting zero when smooth is 0.
    smooth = std::max(0.0001f, smooth);
    const float omega = 2 / smooth;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = from - to;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    return to + (change + temp) * exp;
}

}  // namespace

void SimpleCamera::Start() {
    StartRoutine(AfterFirstFrame());
}

Routine SimpleCamera::AfterFirstFrame() {
    co_await EndOfFrame();
    initY = transform().position().y;
    // The offset is scaled in place to the view's size: 1.5 stays 1.5 at size 16.875 and becomes 2
    // at 22.5. Running this twice would scale it twice.
    if (const auto* camera = GetComponent<Camera>())
        _targetOffset = camera->orthographicSize * (_targetOffset / 16.875f);
}

void SimpleCamera::OnEnable() {
    if (auto* builder = FindObjectOfType<LevelSpawner>(true))
        onReset_ = builder->OnReset.Subscribe([self = Ref<SimpleCamera>(this)] {
            if (self) self->Reset();
        });
}

void SimpleCamera::OnDisable() {
    // This resets the subscription, not the camera.
    onReset_.Reset();
}

void SimpleCamera::LateUpdate() {
    if (!playerTransform || !camFollow || dead) return;
    highestY = std::max(highestY, playerTransform->transform.position().y + _targetOffset);
    Vec3 p = transform().position();
    // Only ever up while the frog lives.
    if (highestY <= p.y) return;
    // Covers a tenth of the gap at 0.02 seconds a frame; the clamp stops a frame longer than 0.2
    // seconds from overshooting.
    p.y += (highestY - p.y) * math::Clamp01(Time::deltaTime() * 5);
    transform().SetPosition(p);
}

void SimpleCamera::FixedUpdate() {
    if (!playerTransform || !camFollow || !dead) return;
    highestY = std::max(highestY, playerTransform->transform.position().y + _targetOffset);
    Vec3 p = transform().position();
    // The glide never aims below the starting height. With initY 0, a death at 100 gives a goal of
    // 60, while one at 25 gives -15 and so 0.
    const float goalY = std::max(initY, pos);
    p.x = SmoothDamp(p.x, 0, velocity.x, smoothTime, Time::fixedDeltaTime());
    p.y = SmoothDamp(p.y, goalY, velocity.y, smoothTime, Time::fixedDeltaTime());
    transform().SetPosition(p);
}

void SimpleCamera::Die() {
    pos = playerTransform ? playerTransform->transform.position().y - 40 : pos;
    dead = true;
}

void SimpleCamera::Reset() {
    highestY = 0;
    dead = false;
}

// Unlike Reset, this also moves the view at once, which is the way to bring it down to a living
// frog; z is kept.
void SimpleCamera::HardReset() {
    Reset();
    if (!playerTransform) return;
    Vec3 p = transform().position();
    transform().SetPosition({0, playerTransform->transform.position().y, p.z});
}

}  // namespace Games::Lilypad
