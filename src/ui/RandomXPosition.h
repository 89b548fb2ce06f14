#pragma once

#include "platform/engine/Component.h"

// Starts at a random x within ±`xValue`.
class RandomXPosition : public engine::Component {
public:
    float xValue = 0;

protected:
    void Awake() override;
};
