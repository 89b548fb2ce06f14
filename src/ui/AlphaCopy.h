#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class CanvasGroup;
class SpriteRenderer;
}  // namespace engine

// Fades along with another canvas group or sprite.
class AlphaCopy : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroupTarget;
    engine::Ref<engine::SpriteRenderer> spriteRendererTarget;
    engine::Ref<engine::SpriteRenderer> _Renderer;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;

protected:
    void Awake() override;
    void Update() override;
};
