#pragma once

#include <array>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

// Says once, through a callback anyone may set, when the middle of its sprite's top or bottom edge
// comes onto the screen, then removes itself.
class Border : public engine::Component {
public:
    static inline std::function<void()> _BecameVisible;
    static void ResetStatics() { _BecameVisible = nullptr; }
    TAMBREL_STATICS_RESET(ResetStatics);

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SpriteRenderer> _renderer;
    std::array<engine::Vec3, 2> boundsCorners{};

protected:
    void Start() override;
    void Update() override;
};
