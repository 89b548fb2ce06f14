#include "hub/map/LockableMapBuilding.h"

#include "hub/map/MapController.h"
#include "platform/engine/ui/Button.h"
#include "player/AccountConflictManager.h"

namespace Nilo {

void LockableMapBuilding::OnEnable() {
    reload_ = AccountConflictManager::reloadAllItems.Subscribe([this] { Reload(); });
    Reload();
}

void LockableMapBuilding::OnDisable() {
    reload_.Reset();
}

void LockableMapBuilding::Reload() {
    Evaluate();
    AfterEvaluation();
}

void LockableMapBuilding::Evaluate() {
    if (unlocked) return;
    BeforeEvaluation();
    const bool open = IsUnlocked();
    if (_Lock) _Lock->SetActive(!open);
    if (!_BuildingBtn) return;
    _BuildingBtn->onClick.RemoveListener(listener);
    if (open) {
        listener = _BuildingBtn->onClick.AddListener(*this, [this] {
            if (!MapDragging()) OpenUnlocked();
        });
        unlocked = true;
        if (!TutorialSeen())
            if (auto map = MapController::Instance()) map->AddNewlyUnlocked(_Location);
    } else {
        listener = _BuildingBtn->onClick.AddListener(*this, [this] {
            if (MapDragging()) return;
            // What it needs came while the map stayed up (a daily gift, say): it unlocks now, with
            // its presentation the first time, instead of asking for what the player has.
            if (IsUnlocked()) {
                LockableMapBuilding* self = this;
                self->Reload();
                if (self->TutorialSeen())
                    self->OpenUnlocked();
                else
                    MapController::CheckButtonStatus.Raise();
                return;
            }
            OpenLocked();
        });
    }
}

}  // namespace Nilo
