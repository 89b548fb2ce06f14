/*
 * Opens the collections screen or explains what is missing, depending on the player's pencils and
 * collection progress. The overrides supply the conditions and the two outcomes, and the screens
 * are reached through ReferenceHolder.
 */
#include "hub/map/MapLibrary.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace Nilo {

bool MapLibrary::IsUnlocked() const {
    // One pencil is enough. The second test keeps the building open for a player who has no
    // pencils left but has already started a collection.
    if (EconomyFunctionsLocal::GetCurrency(Enums::Currency::PENCIL) > 0) return true;
    auto collections = CollectionsManager::Instance();
    return collections && collections->IsFirstCollectionStarted();
}

bool MapLibrary::TutorialSeen() const {
    const auto& profile = App::m_PlayerProfile;
    return profile && profile->_LibraryTut;
}

void MapLibrary::GetAttention() {
    // The building's authored attention animation belongs to the scene; none is authored here.
}

void MapLibrary::OpenUnlocked() {
    TapFeedback("library", "unlocked");
    auto registry = ReferenceHolder::Instance();
    // Without a collections screen the tap ends in a notice, and the map stays visible.
    if (!registry || !registry->_Collections) {
        ComingSoon("map_library", "collections_coming_soon");
        return;
    }
    registry->_Collections->SetActive(true);
    if (registry->_Map) registry->_Map->SetActive(false);
}

void MapLibrary::OpenLocked() {
    TapFeedback("library", "locked");
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGenericPopup(
            "generic_materials_required", "materials_required_collections_desc", "generic_play",
            "collections_locked",
            [] {
                // The map is looked up when the popup's action runs, so it may be gone by then.
                if (auto map = MapController::Instance()) map->GotoGameSection(false);
            },
            true);
}

}  // namespace Nilo
