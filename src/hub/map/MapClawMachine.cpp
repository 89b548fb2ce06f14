/*
 * Decides whether the claw machine counts as open and what its tap does in either state. An open
 * machine puts its own screen in place of the map; a locked one shows a popup whose action sends
 * the map camera to the school.
 */
#include "hub/map/MapClawMachine.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "wardrobe/ToysManager.h"

namespace Nilo {

bool MapClawMachine::IsUnlocked() const {
    // One of the three is enough, so spending the last ticket does not lock the machine again once
    // the tutorial flag is set or a toy was bought.
    if (EconomyFunctionsLocal::GetCurrency(Enums::Currency::TICKETS) > 0) return true;
    const auto& profile = App::m_PlayerProfile;
    if (profile && profile->_ClawMachineTut) return true;
    auto toys = ToysManager::Instance();
    return toys && toys->HasBoughtAnyToy();
}

bool MapClawMachine::TutorialSeen() const {
    const auto& profile = App::m_PlayerProfile;
    return profile && profile->_ClawMachineTut;
}

void MapClawMachine::OpenUnlocked() {
    TapFeedback("claw_machine", "unlocked");
    auto registry = ReferenceHolder::Instance();
    if (!registry || !registry->_ClawMachine) {
        ComingSoon("map_claw_machine", "claw_machine_coming_soon");
        return;
    }
    registry->_ClawMachine->SetActive(true);
    // Reached only with a machine screen to show; the early return above leaves the map on.
    if (registry->_Map) registry->_Map->SetActive(false);
}

void MapClawMachine::OpenLocked() {
    TapFeedback("claw_machine", "locked");
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGenericPopup(
            "generic_materials_required", "materials_required_claw_machine_desc", "generic_play",
            "claw_machine_locked",
            [] {
                if (auto map = MapController::Instance()) map->GotoGameSection(false);
            },
            true);
}

}  // namespace Nilo
