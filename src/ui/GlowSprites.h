#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class SpriteRenderer;
}

// The sprites that glow when their decoration is picked.
class GlowSprites : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> _SpritesToGlow;

    const std::vector<engine::Ref<engine::SpriteRenderer>>& GetSprites() const { return _SpritesToGlow; }
};
