/*
 * Draws a polyline as one strip of quads. Points are taken to world space, then to the screen, and
 * each gives two vertices, one on either side of the line, which the index list joins into
 * triangles. The point, vertex and index buffers are members, refilled on every draw so their
 * memory is reused.
 */
#include "platform/engine/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0) return;
    // Writing past the end grows the list; the points skipped over are value-initialised.
    if (index >= positionCount()) positions.resize(static_cast<std::size_t>(index) + 1);
    positions[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::WorldPoint(int index) const {
    const Vec3& p = positions[static_cast<std::size_t>(index)];
    return useWorldSpace ? p.xy() : transform().TransformPoint(p).xy();
}

Rect LineRenderer::bounds() const {
    if (positions.empty()) return {};
    Vec2 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        Vec2 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float half = width * 0.5f;
    // Half the width is added on every side: points from x = 0 to 4 with width 0.2 span -0.1 to
    // 4.1.
    return {lo.x - half, lo.y - half, hi.x - lo.x + width, hi.y - lo.y + width};
}

void LineRenderer::Draw(const WorldView& view) {
    const int n = positionCount();
    if (n < 2 || width <= 0 || color.a <= 0) return;
    std::vector<Vec2>& pts = screen_;
    pts.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pts[i] = view.ToScreen(WorldPoint(i));
    const bool closed = loop && n > 2;
    const float half = width * 0.5f * view.pixelsPerUnit;
    const Color lit = view.Lit(color);
    auto normalOf = [](Vec2 a, Vec2 b) {
        Vec2 d = (b - a).normalized();
        return Vec2{-d.y, d.x};
    };
    strip_.clear();
    indices_.clear();
    // A closed line visits its first point again at the end, so the last quad meets the first.
    const int count = closed ? n + 1 : n;
    for (int k = 0; k < count; ++k) {
        int i = k % n;
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Vec2 before = hasPrev ? normalOf(pts[(i + n - 1) % n], pts[i]) : Vec2{};
        Vec2 after = hasNext ? normalOf(pts[i], pts[(i + 1) % n]) : Vec2{};
        Vec2 miter = (hasPrev && hasNext) ? (before + after).normalized() : (hasPrev ? before : after);
        // Sharp turns would make endless spikes: a mitre is at most twice the half width.
        float cosine = std::max(0.5f, Vec2::Dot(miter, hasNext ? after : before));
        // Dividing by the cosine keeps the edges parallel to their segments: a right-angle turn
        // has cosine 0.707 and reaches 1.41 half widths. End points have cosine 1.
        Vec2 offset = miter * (half / cosine);
        strip_.push_back({pts[i] + offset, lit, {}});
        strip_.push_back({pts[i] - offset, lit, {}});
    }
    for (int k = 0; k + 1 < count; ++k) {
        int a = k * 2;
        // Point k owns vertices 2k and 2k + 1, so the first quad is triangles 0, 1, 3 and 0, 3, 2.
        for (int idx : {a, a + 1, a + 3, a, a + 3, a + 2}) indices_.push_back(idx);
    }
    view.target.DrawMesh(strip_, indices_, nullptr);
}

}  // namespace engine
