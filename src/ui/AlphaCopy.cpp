/*
 * Copies the target's alpha every frame onto the matching component that Awake cached from the
 * same object.
 */
#include "ui/AlphaCopy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/CanvasGroup.h"

void AlphaCopy::Awake() {
    _Renderer = GetComponent<engine::SpriteRenderer>();
    _CanvasGroup = GetComponent<engine::CanvasGroup>();
}

void AlphaCopy::Update() {
    // The canvas group pair wins; the sprite pair is used only when that one is incomplete.
    if (canvasGroupTarget && _CanvasGroup)
        _CanvasGroup->SetAlpha(canvasGroupTarget->alpha());
    else if (spriteRendererTarget && _Renderer)
        _Renderer->color.a = spriteRendererTarget->color.a;
}
