#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Ease.h"

namespace Nilo {

// The frog's tongue: shot at a prey, it carries the prey back to the mouth and swallows it.
class FrogTongue : public engine::Component {
public:
    engine::Ref<engine::GameObject> _StartTarget, _EndTarget;
    float _ScaleInput = 1;
    engine::Ref<engine::GameObject> _ActualTarget;
    float dur = 0.2f;
    engine::Ease ease = engine::Ease::OutQuad;
    bool doing = false, retracting = false;

    static constexpr float kRetractSpeed = 25;

    void SetTarget(engine::GameObject* prey);

protected:
    void Update() override;
};

}  // namespace Nilo
