#pragma once

#include "platform/engine/Scene.h"

namespace Nilo {

// The first scene (build index 0): it creates the objects kept for the whole run — the application
// object with the routine queue and the main-thread dispatcher, the scene fader and the loading
// overlay — once, and hands over to the title.
class BootScene {
public:
    static void Build(engine::Scene scene);
};

}  // namespace Nilo
