#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/tween/Sequence.h"

// A gift box that rises and swells a little, then settles, back and forth for ever.
class GentleGiftboxMovement : public engine::Component {
public:
    float riseAmount = 50;
    float movementDuration = 1;
    engine::Sequence animationSequence;

protected:
    void Start() override;
    void OnDisable() override { animationSequence.Kill(); }
};
