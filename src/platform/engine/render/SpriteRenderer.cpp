/*
 * Places a sprite in the world as a four-cornered shape and draws it, with a pulsing glow when the
 * material asks for one. WorldCorners does the geometry for both bounds and Draw, so the area used
 * for culling matches what is drawn. It reads the sprite unchecked, and both callers test for null
 * first.
 */
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string_view spriteName) : sprite(Sprite::Load(spriteName)) {}

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
    Vec2 size = sprite->worldSize();
    // The pivot sits at the local origin. A 200 by 100 picture at 100 pixels per unit with a
    // centred pivot runs from (-1, -0.5) to (1, 0.5).
    Vec2 lo = Vec2::Scale(-sprite->pivot, size);
    Vec2 hi = lo + size;
    // Flipping mirrors the corners (with their texture corners) about the pivot.
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    const Transform& t = transform();
    // Three transformed points give the origin and both axes, which carry rotation and scale to
    // all four corners.
    Vec2 origin = t.TransformPoint({0, 0, 0}).xy();
    Vec2 ax = t.TransformPoint({1, 0, 0}).xy() - origin;
    Vec2 ay = t.TransformPoint({0, 1, 0}).xy() - origin;
    auto at = [&](float x, float y) { return origin + ax * (x * sx) + ay * (y * sy); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {transform().position().x, transform().position().y, 0, 0};
    auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // The upright box around the corners: a unit square turned by 45 degrees gets bounds about
    // 1.41 wide.
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(const WorldView& view) {
    if (!sprite || color.a <= 0) return;
    auto c = WorldCorners();
    Quad q{view.ToScreen(c[0]), view.ToScreen(c[1]), view.ToScreen(c[2]), view.ToScreen(c[3])};
    const Color lit = view.Lit(color);
    view.target.DrawSprite(q, sprite.get(), lit);
    if (material.shader != HighlightShader) return;
    // Sunlight added over the picture, swelling and fading about once a second.
    constexpr double kPeriod = 1.2;
    const float swell =
        0.5f + 0.5f * static_cast<float>(std::sin(Time::unscaledTime() * 2 * std::numbers::pi / kPeriod));
    // The swell runs from 0 to 1, so the strength moves between 0.14 and 0.26, times the alpha so
    // that a faded sprite glows less.
    const float amount = (0.14f + 0.12f * swell) * lit.a;
    view.target.DrawSpriteGlow(q, sprite.get(), {amount, amount * 0.85f, amount * 0.45f, lit.a});
}

}  // namespace engine
