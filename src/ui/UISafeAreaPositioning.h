#pragma once

#include "platform/engine/Component.h"

// Moves its UI element once, when it starts, to an authored x and/or y when the safe-area panel
// it sits in was narrowed on that axis.
class UISafeAreaPositioning : public engine::Component {
public:
    bool newXActive = false;
    bool newYActive = false;
    float newX = 0;
    float newY = 0;

protected:
    void Start() override;
};
