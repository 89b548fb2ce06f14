#pragma once

#include "hub/map/MapBuilding.h"

namespace Nilo {

// The shop: its tap shows the shop screen; its badge says a free box waits.
class MapShop : public MapBuilding {
public:
    void CheckBadgeStatus() override;

protected:
    void Awake() override;
};

}  // namespace Nilo
