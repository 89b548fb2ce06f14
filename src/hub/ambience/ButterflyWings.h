#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenHandle.h"

namespace Nilo {

// Two wings that beat for ever, each to its own angle and back, starting together after a short
// random wait; on unscaled time, so a slowed or sped-up scene does not change the beat.
class ButterflyWings : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Wing1, _Wing2;
    // The local angles about z each wing beats to.
    float _Wing1Rot = 0, _Wing2Rot = 0;
    float _WingSpeed = 1;
    engine::Vec2 _Delay{0, 0.5f};
    engine::Ease _Ease = engine::Ease::InOutSine;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::TweenHandle wing1_, wing2_;
};

}  // namespace Nilo
