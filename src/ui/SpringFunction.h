#pragma once

#include "platform/engine/Component.h"

// A value on a damped spring, stepped every frame toward its goal.
class SpringFunction : public engine::Component {
public:
    float position = 0, velocity = 0, goalPosition = 0;
    float frequency = 0, damping = 0;

protected:
    void Update() override;
};
