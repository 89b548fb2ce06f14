#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// A moment after it starts (the camera may still be sizing itself in the first frame), moves its
// object to the bottom middle of the main camera's view, `yOffset` world units higher.
class PositionAtBottom : public engine::Component {
public:
    float yOffset = 0;

protected:
    void Start() override;

private:
    engine::Routine Place();
};
