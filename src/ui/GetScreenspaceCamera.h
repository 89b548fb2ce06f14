#pragma once

#include "platform/engine/Component.h"

// Hands its canvas the main camera when it is made.
class GetScreenspaceCamera : public engine::Component {
protected:
    void Awake() override;
};
