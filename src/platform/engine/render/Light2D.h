#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A light over the whole world. The lit colour is the sum of every enabled light's colour times
// its intensity; with no light the world shows its own colours. UI is never lit.
class Light2D : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    static Color CombinedTint(const std::vector<Light2D*>& lights);
};

}  // namespace engine
