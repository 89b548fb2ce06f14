/*
 * Measures two world points from the sprite's bounds at start, then projects them through the main
 * camera each frame until one falls inside the screen. The callback is static, so all borders
 * share one slot and the first border seen uses it up.
 */
#include "ui/Border.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"

void Border::Start() {
    mainCamera = engine::Camera::main();
    _renderer = GetComponent<engine::SpriteRenderer>();
    if (!_renderer) return;
    const engine::Rect b = _renderer->bounds();
    // World positions taken once; Update projects these and does not ask the sprite again.
    boundsCorners = {engine::Vec3{b.center().x, b.yMin(), 0}, engine::Vec3{b.center().x, b.yMax(), 0}};
}

void Border::Update() {
    if (!mainCamera || !_renderer) return;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    for (const engine::Vec3& corner : boundsCorners) {
        const engine::Vec3 p = mainCamera->WorldToScreenPoint(corner);
        if (p.x > 0 && p.x < w && p.y > 0 && p.y < h) {
            // Emptied before the call, so a callback that sets a new one does not have it wiped
            // afterwards. The explicit null is needed because a moved-from std::function may still
            // hold something.
            if (auto callback = std::move(_BecameVisible)) {
                _BecameVisible = nullptr;
                callback();
            }
            engine::Destroy(this);
            return;
        }
    }
}
