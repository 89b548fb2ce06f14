#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// Puts its object on the left or right edge of the view when it starts.
class WallSnap : public engine::Component {
public:
    enum class Side { Left = 0, Right = 1 };
    Side _Side = Side::Left;

protected:
    void Start() override;
};

}  // namespace Nilo
