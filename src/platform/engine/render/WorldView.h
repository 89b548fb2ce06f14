#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/render/RenderTarget.h"

namespace engine {

// How one camera maps the world onto the target while it draws, and the light over the world.
struct WorldView {
    RenderTarget& target;
    Vec2 cameraPosition;
    Vec2 screenCentre;
    float pixelsPerUnit = 1;
    Color tint = Color::white();

    Vec2 ToScreen(Vec2 world) const { return (world - cameraPosition) * pixelsPerUnit + screenCentre; }
    Color Lit(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
};

}  // namespace engine
