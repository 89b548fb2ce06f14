#pragma once

#include <string>

#include "app/Enums.h"

namespace Nilo {

// A prize game of the capsule machine, as authored: the template its screen is built from (the
// name of the prefab builder), the picture shown on its ball, and which game it is.
struct GachaponGameObj {
    std::string GamePrefab;
    std::string Icon;
    Enums::GachaponGames Type = Enums::GachaponGames::GrassBelt;
};

}  // namespace Nilo
