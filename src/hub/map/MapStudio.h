#pragma once

#include "hub/map/LockableMapBuilding.h"

namespace Nilo {

// Nilo's studio, open once she has more songs than a new player's; its cassette on the map does
// the same as the building.
class MapStudio : public LockableMapBuilding {
public:
    static constexpr int kSongsToUnlock = 17;
    engine::Ref<engine::Button> _Casette;
    bool IsUnlocked() const override;

protected:
    void OpenUnlocked() override;
    void OpenLocked() override;
    bool TutorialSeen() const override;
    void BeforeEvaluation() override;
    void AfterEvaluation() override;
};

}  // namespace Nilo
