#pragma once

#include "platform/engine/Scene.h"

namespace Games::Lilypad {

// The scene "Lilypad": the column of pads built from assets/content/lilypad.json, the frog, the
// climbing camera with the catcher under its view, the progress bar and the shared lose screen.
struct LilypadScene {
    static void Build(engine::Scene scene);
};

}  // namespace Games::Lilypad
