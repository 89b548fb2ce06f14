#pragma once

#include "platform/engine/Scene.h"

namespace Nilo {

// The hub scene ("Map"): the map layer and the hub's popup layer with the shared message popup.
// It stays loaded for the whole run; the game scenes load on top of it.
class MapScene {
public:
    static void Build(engine::Scene scene);
};

}  // namespace Nilo
