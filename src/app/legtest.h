#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// Turns its object back towards upright at each physics step, faster the further it leans.
class legtest : public engine::Component {
public:
    float rotationSpeed = 5;

    // The lean about the view axis, in -180..180 degrees.
    static float Lean(float eulerZ);

protected:
    void FixedUpdate() override;
};

}  // namespace Nilo
