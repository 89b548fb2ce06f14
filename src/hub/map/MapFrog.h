#pragma once

#include "hub/map/MapBuilding.h"

namespace Nilo {

// The frog pond: its tap opens the game selector on the frog games.
class MapFrog : public MapBuilding {
public:
protected:
    void Awake() override;
};

}  // namespace Nilo
