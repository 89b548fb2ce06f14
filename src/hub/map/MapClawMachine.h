#pragma once

#include "hub/map/LockableMapBuilding.h"

namespace Nilo {

// The claw machine, open once the player has a ticket, has seen it, or owns a toy.
class MapClawMachine : public LockableMapBuilding {
public:
    bool IsUnlocked() const override;

protected:
    void OpenUnlocked() override;
    void OpenLocked() override;
    bool TutorialSeen() const override;
};

}  // namespace Nilo
