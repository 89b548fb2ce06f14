/*
 * Registers a tap handler on its own object once the base Awake has run.
 */
#include "hub/map/MapFrog.h"

namespace Nilo {

void MapFrog::Awake() {
    MapBuilding::Awake();
    AddTap(*gameObject(), [] {
        TapFeedback("lilypad");
        OpenSelector(Enums::GameCategories::FrogGames);
    });
}

}  // namespace Nilo
