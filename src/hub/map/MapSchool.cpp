/*
 * Adds its tap handler after the base class has finished its own Awake.
 */
#include "hub/map/MapSchool.h"

namespace Nilo {

void MapSchool::Awake() {
    MapBuilding::Awake();
    AddTap(*gameObject(), [] {
        TapFeedback("school");
        OpenSelector(Enums::GameCategories::WordGames);
    });
}

}  // namespace Nilo
