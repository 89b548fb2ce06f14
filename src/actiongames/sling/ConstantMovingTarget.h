#pragma once

#include "actiongames/sling/Target.h"
#include "platform/engine/tween/Ease.h"

namespace Nilo::BonusGame::Sling {

// A flower that swings up and down until the frog grabs it, then stays where it was caught.
class ConstantMovingTarget : public Target {
public:
    engine::Ease _Easing = engine::Ease::InOutSine;
    float _Speed = 2;
    engine::TweenHandle move;

    void Activated() override;

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace Nilo::BonusGame::Sling
