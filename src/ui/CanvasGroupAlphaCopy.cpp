/*
 * Copies the group's alpha to the sprite every frame, leaving the red, green and blue of its tint
 * alone.
 */
#include "ui/CanvasGroupAlphaCopy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/CanvasGroup.h"

void CanvasGroupAlphaCopy::Awake() {
    // A renderer assigned beforehand is kept.
    if (!_Renderer) _Renderer = GetComponent<engine::SpriteRenderer>();
}

void CanvasGroupAlphaCopy::Update() {
    if (_Target && _Renderer) _Renderer->color.a = _Target->alpha();
}
