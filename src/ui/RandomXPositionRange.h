#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Starts at a random x between `xValue.x` and `xValue.y`.
class RandomXPositionRange : public engine::Component {
public:
    engine::Vec2 xValue;

protected:
    void Awake() override;
};
