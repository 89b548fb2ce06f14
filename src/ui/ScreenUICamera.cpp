/*
 * Configures the canvas on its own object once on waking, and leaves everything alone when there
 * is no canvas.
 */
#include "ui/ScreenUICamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"

void ScreenUICamera::Awake() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->worldCamera = engine::Camera::main();
    canvas->sortingLayerName = _SortingLayer;
    canvas->SetSortingOrder(_SortingOrder);
}
