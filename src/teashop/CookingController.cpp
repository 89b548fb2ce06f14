/*
 * Keeps the stored level of each container in one shared record that is created on demand. Access
 * goes through Progress, which ties the record to the save registry and loads it once, so callers
 * need no setup call.
 */
#include "teashop/CookingController.h"

#include <algorithm>

#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/PlayerLevels.h"
#include "player/SaveManager.h"

namespace Nilo {

CookingProgress& CookingController::Progress() {
    if (!progress_) progress_ = std::make_unique<CookingProgress>();
    auto registry = Vesko::SaveManager::Instance();
    if (registry && registeredWith_.get() != registry.get()) {
        // A registry made after the first use (or made again) still gets the section.
        registry->Register(*progress_);
        registeredWith_ = registry;
    }
    // Loading waits for a registry; until there is one, callers get the record unloaded and a
    // later call tries again.
    if (!loaded_ && registry) {
        loaded_ = true;
        LoadSave();
    }
    return *progress_;
}

// A container without an entry is at level 0, and asking does not add one.
int CookingController::GetContainerUpgrade(ContainerType type) {
    auto& levels = Progress().ContainerUpgrades;
    auto it = levels.find(type);
    return it == levels.end() ? 0 : it->second;
}

void CookingController::SetContainerUpgrade(ContainerType type, int level) {
    Progress().ContainerUpgrades[type] = level;
}

// With count 3, a stored 5 gives 2 and a stored -1 gives 0; the stored value itself is not
// changed. A count of 0 also gives 0, which is no valid index, so callers test for an empty list
// first.
int CookingController::LevelIndex(ContainerType type, int count) {
    const int stored = GetContainerUpgrade(type);
    if (count <= 0) return 0;
    const int index = std::clamp(stored, 0, count - 1);
    if (index != stored && clampLogged_.insert(type).second)
        engine::Log::Warning("Tea shop: the saved level " + std::to_string(stored) + " of " +
                             engine::EnumNames<ContainerType>::ToName(type) + " is out of its range; level " +
                             std::to_string(index) + " is used");
    return index;
}

bool CookingController::LoadSave() {
    if (!progress_) progress_ = std::make_unique<CookingProgress>();
    if (!Vesko::SaveManager::Exists()) return false;
    auto tree = Vesko::SaveManager::LoadSave(PlayerLevels::_PlayerLevelsData);
    if (tree.is_null() || !tree.is_object()) return false;
    auto section = tree.find(CookingProgress::SectionKey);
    if (section == tree.end()) return false;
    progress_->Deserialize(*section);
    return true;
}

// Clearing loaded_ along with the record makes the next Progress call read the save again.
void CookingController::ResetStatics() {
    progress_.reset();
    registeredWith_.Reset();
    loaded_ = false;
    clampLogged_.clear();
}

}  // namespace Nilo
