#pragma once

#include "hub/map/MapBuilding.h"

namespace Nilo {

// Nilo's closet: its tap opens the closet; the badge shows until the closet was opened once, and
// the first time the player can afford an outfit the closet is presented.
class MapCloset : public MapBuilding {
public:
    // The map's presentation or the closet's own lesson in gold notes.
    bool PresentationSeen() const override;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Nilo
