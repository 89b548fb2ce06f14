#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Sequence.h"

namespace Nilo {

// Two jaws that part, slam together and part again, for ever.
class Slammer : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Effect, leftSprite, rightSprite;
    float initialLeftPositionX = 0, initialRightPositionX = 0;
    float returnDelay = 0.5f, repeatDelay = 3, startDelay = 0;
    float X = 0;
    engine::Sequence mySequence;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Sequence Round(bool first);
};

}  // namespace Nilo
