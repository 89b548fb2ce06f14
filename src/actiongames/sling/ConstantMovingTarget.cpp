/*
 * Keeps the handle of an endless tween so that grabbing or disabling the target can stop it.
 */
#include "actiongames/sling/ConstantMovingTarget.h"

#include "platform/engine/tween/TransformTweens.h"

namespace Nilo::BonusGame::Sling {

using namespace engine;

void ConstantMovingTarget::Awake() {
    Target::Awake();
    // From 3 it runs to -3; at speed 2 each leg takes 3 seconds.
    const float y = transform().localPosition.y;
    move =
        DOLocalMoveY(transform(), -y, _Speed).SetSpeedBased().SetEase(_Easing).SetLoops(-1, LoopType::Yoyo);
}

void ConstantMovingTarget::Activated() {
    Target::Activated();
    move.Kill();
}

void ConstantMovingTarget::OnDisable() {
    move.Kill();
}

}  // namespace Nilo::BonusGame::Sling
