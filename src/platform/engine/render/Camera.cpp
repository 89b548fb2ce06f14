/*
 * Converts between world units and screen pixels for an orthographic view, and picks the main
 * camera. The conversions build on pixelRect and pixelsPerUnit and use the object's position
 * alone, so its rotation has no effect on them.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace engine {

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size: a viewport from -0.25 to 0.5 on a screen 800 wide
    // covers pixels 0 to 400.
    float x0 = math::Clamp01(rect.xMin()) * w, x1 = math::Clamp01(rect.xMax()) * w;
    float y0 = math::Clamp01(rect.yMin()) * h, y1 = math::Clamp01(rect.yMax()) * h;
    return {x0, y0, x1 - x0, y1 - y0};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // A size of 5 shows 10 units, so a viewport 600 pixels high gives 60.
    return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0.0f;
}

Rect Camera::viewRect() const {
    Vec2 c = transform().position().xy();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 cam = transform().position();
    Vec2 centre = pixelRect().center();
    float ppu = pixelsPerUnit();
    return {(world.x - cam.x) * ppu + centre.x, (world.y - cam.y) * ppu + centre.y, world.z - cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 cam = transform().position();
    Vec2 centre = pixelRect().center();
    float ppu = pixelsPerUnit();
    // With no usable scale, the camera's own position replaces a division by zero.
    if (ppu <= 0) return {cam.x, cam.y, cam.z + screen.z};
    return {(screen.x - centre.x) / ppu + cam.x, (screen.y - centre.y) / ppu + cam.y, cam.z + screen.z};
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        // Enabled on an active object is enough: other objects of a loading scene ask in their Awake.
        if (!c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // The search goes on, as a tagged camera may still follow.
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine
