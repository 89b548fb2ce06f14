/*
 * Sends the target from local height y to -y on its first activation.
 */
#include "actiongames/sling/MovingTarget.h"

#include "platform/engine/tween/TransformTweens.h"

namespace Nilo::BonusGame::Sling {

using namespace engine;

void MovingTarget::Activated() {
    // Later calls skip the base class's Activated too.
    if (moved) return;
    moved = true;
    Target::Activated();
    const float y = transform().localPosition.y;
    DOLocalMoveY(transform(), -y, _Speed).SetSpeedBased().SetEase(_Easing);
}

}  // namespace Nilo::BonusGame::Sling
