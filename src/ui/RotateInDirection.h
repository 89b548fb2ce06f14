#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

// Turns to face the way it is moving.
class RotateInDirection : public engine::Component {
public:
    float _RotateSpeed = 5;
    engine::Vec2 prevPos;

protected:
    void Awake() override { StartRoutine(RecordPosition()); }
    void Update() override;

private:
    engine::Routine RecordPosition();
};
