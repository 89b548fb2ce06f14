#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class CanvasGroup;
class SpriteRenderer;
}  // namespace engine

// A world sprite that fades with a UI group.
class CanvasGroupAlphaCopy : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _Target;
    engine::Ref<engine::SpriteRenderer> _Renderer;

protected:
    void Awake() override;
    void Update() override;
};
