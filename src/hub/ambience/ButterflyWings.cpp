/*
 * Start gives both wings one shared random delay and an endless back-and-forth tween each, and
 * keeps the handles so that OnDestroy can stop them. A wing left unassigned gets an empty handle
 * instead of a tween.
 */
#include "hub/ambience/ButterflyWings.h"

#include "platform/engine/tween/TransformTweens.h"
#include "platform/system/Random.h"

namespace Nilo {

using namespace engine;

void ButterflyWings::Start() {
    const float delay = Random::Range(_Delay.x, _Delay.y);
    auto beat = [&](const Ref<GameObject>& wing, float to) {
        if (!wing) return TweenHandle{};
        return DOLocalRotate(wing->transform, to, _WingSpeed)
            .SetEase(_Ease)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetTarget(wing.get());
    };
    wing1_ = beat(_Wing1, _Wing1Rot);
    wing2_ = beat(_Wing2, _Wing2Rot);
}

void ButterflyWings::OnDestroy() {
    wing1_.Kill();
    wing2_.Kill();
}

}  // namespace Nilo
