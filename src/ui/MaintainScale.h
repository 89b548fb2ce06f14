#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Keeps its on-screen size while its parent scales.
class MaintainScale : public engine::Component {
public:
    engine::Vec3 initialScale{1, 1, 1};

protected:
    void Start() override;
    void Update() override;
};
