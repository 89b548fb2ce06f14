/*
 * Builds a triangle mesh from strokes and polygons, then copies it into a draw item or tests
 * points against it. Shapes append to shared vertex and index lists, so they draw in the order
 * they were added, until Clear empties both. Positions stay in local space, and Populate converts
 * them to world space and multiplies in the item's colour.
 */
#include "platform/engine/ui/MeshGraphic.h"

namespace engine {
namespace {
// The sign tells on which side of the line from `a` to `b` the point lies; 0 means on the line.
float Cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

void MeshGraphic::Clear() {
    vertices_.clear();
    indices_.clear();
}

std::uint32_t MeshGraphic::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices_.push_back({position, color, uv});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshGraphic::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshGraphic::AddLine(Vec2 a, Vec2 b, float width, Color color) {
    Vec2 along = (b - a).normalized();
    // Half the width, at right angles to the stroke. From (0,0) to (10,0) with width 2 this is
    // (0,1), so the quad spans y from -1 to 1. In uv, x runs along the stroke and y across it.
    Vec2 side = Vec2(-along.y, along.x) * (width * 0.5f);
    auto v0 = AddVertex(a - side, color, {0, 0});
    auto v1 = AddVertex(a + side, color, {0, 1});
    auto v2 = AddVertex(b + side, color, {1, 1});
    auto v3 = AddVertex(b - side, color, {1, 0});
    AddTriangle(v0, v1, v2);
    AddTriangle(v2, v3, v0);
}

void MeshGraphic::AddPolyline(std::span<const Vec2> points, float width, Color color) {
    for (std::size_t i = 1; i < points.size(); ++i) AddLine(points[i - 1], points[i], width, color);
}

void MeshGraphic::AddConvexPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    auto first = AddVertex(points[0], color);
    for (std::size_t i = 1; i < points.size(); ++i) AddVertex(points[i], color);
    // A fan around the first point: four points give triangles 0-1-2 and 0-2-3. This covers the
    // shape exactly only when it is convex.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) AddTriangle(first, first + i, first + i + 1);
}

void MeshGraphic::Populate(DrawItem& item) const {
    item.sprite = sprite_;
    for (const Vertex& v : vertices_) {
        Color c{v.color.r * item.color.r, v.color.g * item.color.g, v.color.b * item.color.b,
                v.color.a * item.color.a};
        item.vertices.push_back({item.ToWorld(v.position), c, v.uv});
    }
    // Indices are copied without an offset, so the item must arrive with no vertices of its own.
    item.indices.insert(item.indices.end(), indices_.begin(), indices_.end());
}

bool MeshGraphic::IsRaycastLocationValid(Vec2 p) const {
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Vec2 a = vertices_[indices_[i]].position, b = vertices_[indices_[i + 1]].position,
             c = vertices_[indices_[i + 2]].position;
        float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        // A point is outside when it lies on different sides of different edges. Looking for mixed
        // signs works for either winding, and a zero counts for neither side, so points on an edge
        // are hits.
        bool hasNeg = d1 < 0 || d2 < 0 || d3<0, hasPos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

}  // namespace engine
