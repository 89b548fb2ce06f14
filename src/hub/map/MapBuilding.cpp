/*
 * Gives buildings their common tap handling and the helpers their handlers call. Awake adds the
 * listener that moves Nilo's marker, and AddTap adds a building's own listener beside it; both
 * look for a drag when the tap arrives. The helpers fetch the shared controllers on each call.
 */
#include "hub/map/MapBuilding.h"

#include "app/ReferenceHolder.h"
#include "hub/map/GameSelector.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "platform/system/Log.h"
#include "services/Analytics.h"

namespace Nilo {

using namespace engine;

bool MapBuilding::MapDragging() {
    auto camera = MapDragCamera::Instance();
    // Without a camera nothing counts as a drag, so taps go through.
    return camera && camera->isDragging;
}

void MapBuilding::TapFeedback(std::string_view item, std::string_view state) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    ::Services::Analytics::Analytics::TapMapItem(item, state);
}

void MapBuilding::OpenSelector(Enums::GameCategories page) {
    auto registry = ReferenceHolder::Instance();
    auto* selector =
        registry && registry->_GameSelector ? registry->_GameSelector->GetComponent<GameSelector>() : nullptr;
    if (!selector) {
        Log::Error("Map: there is no game selector to open");
        return;
    }
    selector->SetupGameSelector(page);
}

void MapBuilding::ComingSoon(std::string_view titleKey, std::string analyticsName) {
    Log::Info("Map: " + analyticsName + " is not in this build yet");
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGenericPopup(titleKey, "coming_soon_desc", "generic_okay", std::move(analyticsName),
                                   nullptr, false);
}

void MapBuilding::Awake() {
    if (!_BuildingBtn) return;
    _BuildingBtn->onClick.AddListener(*this, [this] {
        if (MapDragging()) return;
        // Asked at the tap, so a building unlocked later needs no new listener.
        if (!IsUnlocked()) {
            Log::Info(gameObject()->name + " is locked.");
            return;
        }
        if (auto map = MapController::Instance()) map->UpdateNiloPosition(_Location);
    });
}

// Call it once _BuildingBtn is set; without a button the handler is dropped. It does not ask
// IsUnlocked, so the handler also runs on a locked building.
void MapBuilding::AddTap(GameObject& owner, std::function<void()> handler) {
    if (!_BuildingBtn) return;
    _BuildingBtn->onClick.AddListener(owner, [handler = std::move(handler)] {
        if (MapDragging()) return;
        handler();
    });
}

}  // namespace Nilo
