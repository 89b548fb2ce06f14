#pragma once

#include "hub/map/LockableMapBuilding.h"

namespace Nilo {

// The library of storybooks, open once the player has a pencil or has begun the first book.
class MapLibrary : public LockableMapBuilding {
public:
    void GetAttention() override;
    bool IsUnlocked() const override;

protected:
    void OpenUnlocked() override;
    void OpenLocked() override;
    bool TutorialSeen() const override;
};

}  // namespace Nilo
