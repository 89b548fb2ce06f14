#pragma once

#include "hub/map/MapBuilding.h"

namespace Nilo {

// A place to decorate (only the garden is on the map): its tap loads the decoration scene for it;
// the garden's badge says the player could buy a decoration with clovers.
class MapDecoration : public MapBuilding {
public:
    Enums::WorldScene _Scene = Enums::WorldScene::Garden;
    static constexpr int kBadgeClovers = 50;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Nilo
