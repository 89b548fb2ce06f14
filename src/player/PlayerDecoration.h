#pragma once

#include <string>

#include "player/OrderedMap.h"

namespace Nilo {

// One decorated place's choices: slot id -> chosen option id.
struct PlayerDecoration {
    OrderedMap<std::string, std::string> _Decorations;

    bool operator==(const PlayerDecoration&) const = default;
};

}  // namespace Nilo
