#pragma once

#include "hub/map/MapBuilding.h"

namespace Nilo {

// The tea shop: its tap opens the game selector on the kitchen games.
class MapBoba : public MapBuilding {
public:
protected:
    void Awake() override;
};

}  // namespace Nilo
