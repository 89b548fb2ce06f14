#pragma once

#include "platform/engine/Scene.h"

namespace Games::Sling {

// The frog-sling scene ("Sling"), loaded over the hub: the camera and the play field, the frog
// under its starting flower, the level builder, the progress bar, the lose screen.
class SlingScene {
public:
    static void Build(engine::Scene scene);
};

}  // namespace Games::Sling
