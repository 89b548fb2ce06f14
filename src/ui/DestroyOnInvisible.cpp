/*
 * Turns on the renderer's visibility watch, then destroys the object when becameInvisible is
 * raised; without a renderer it does nothing.
 */
#include "ui/DestroyOnInvisible.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Renderer.h"

void DestroyOnInvisible::OnEnable() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    renderer->WatchVisibility();
    becameInvisible_ = renderer->becameInvisible.Subscribe([this] { engine::Destroy(gameObject()); });
}
