#pragma once

#include "platform/engine/Scene.h"

namespace Nilo {

// The hub scene ("Map"): the map layer, the HUD and the full-screen screens over it with the
// stack that tracks them, the popup layer with the shared popups, the song catalogue, and the
// hub UI registry (kept across scene loads) bound to all of them. It stays loaded for the whole
// run; the game scenes load on top of it.
class MapScene {
public:
    static void Build(engine::Scene scene);
};

}  // namespace Nilo
