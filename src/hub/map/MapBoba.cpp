/*
 * Adds the shop's own tap after the base one, which moves Nilo's marker.
 */
#include "hub/map/MapBoba.h"

namespace Nilo {

void MapBoba::Awake() {
    MapBuilding::Awake();
    AddTap(*gameObject(), [] {
        TapFeedback("bistro");
        OpenSelector(Enums::GameCategories::KitchenGames);
    });
}

}  // namespace Nilo
