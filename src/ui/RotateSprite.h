#pragma once

#include "platform/engine/Component.h"

// Turns steadily about the view axis, in physics steps.
class RotateSprite : public engine::Component {
public:
    float rotationSpeed = 90;

protected:
    void FixedUpdate() override;
};
