#pragma once

#include "actiongames/sling/Target.h"
#include "platform/engine/tween/Ease.h"

namespace Nilo::BonusGame::Sling {

// A flower that, grabbed the first time, carries the frog to the mirror of its height.
class MovingTarget : public Target {
public:
    engine::Ease _Easing = engine::Ease::InOutSine;
    float _Speed = 2;
    bool moved = false;

    void Activated() override;
};

}  // namespace Nilo::BonusGame::Sling
