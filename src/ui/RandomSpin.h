#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A twinkle: pops in after a random wait, throbs, spins and fades.
class RandomSpin : public engine::Component {
public:
    engine::Vec2 randSpeed{1, 1};
    engine::Vec3 initScale{1, 1, 1};
    float speed = 0;
    float dir = 1;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
