#pragma once

#include "hub/map/MapBuilding.h"

namespace Nilo {

// The school: its tap opens the game selector on the word games.
class MapSchool : public MapBuilding {
public:
protected:
    void Awake() override;
};

}  // namespace Nilo
