/*
 * Eases the camera towards its target in FixedUpdate, then holds it above the floor in LateUpdate.
 * The methods share highestY, which limits how far the view can drop, so it has to be set anew
 * when the frog is put back at a lower place.
 */
#include "actiongames/sling/SimpleCamera.h"

#include <algorithm>

#include "actiongames/sling/SlingController.h"
#include "platform/engine/Time.h"

namespace Nilo::BonusGame::Sling {

using namespace engine;

void SimpleCamera::Awake() {
    initPos = transform().position();
    highestY = initPos.y;
}

float SimpleCamera::FrogY() const {
    return _Player ? _Player->transform().position().y : transform().position().y;
}

void SimpleCamera::FixedUpdate() {
    if (!_Player) return;
    _Target =
        _Player->attached && _Player->_Target ? _Player->_Target : Ref<GameObject>(_Player->gameObject());
    if (!_Target) return;
    const float y = _Target->transform.position().y;
    highestY = std::max(highestY, y);
    // With highestY 50 and the target at 30 the goal is max(31.5, 40) = 40, so the view stops
    // following a long fall.
    const float goal = std::max(y + _targetOffset, highestY - maxYFollowDistance);
    const Vec3 now = transform().position();
    const Vec3 to{0, goal, -10};
    transform().SetPosition(Vec3::Lerp(now, to, math::Clamp01(Time::fixedDeltaTime() * 5)));
}

void SimpleCamera::LateUpdate() {
    Vec3 p = transform().position();
    if (p.y < kFloorY) {
        p.y = kFloorY;
        transform().SetPosition(p);
    }
}

void SimpleCamera::Snap() {
    transform().SetPosition({0, FrogY(), -10});
    highestY = FrogY();
    SetEnabled(true);
}

void SimpleCamera::Reset() {
    transform().SetPosition(initPos);
    // Read after the move, because without a player FrogY returns the camera's own height.
    highestY = FrogY();
    SetEnabled(true);
}

void SimpleCamera::SetHighestY() {
    highestY = FrogY();
}

}  // namespace Nilo::BonusGame::Sling
