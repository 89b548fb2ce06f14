#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/ui/Graphic.h"

namespace engine {

// Triangles with vertex colours in the object's local space: lines, outlines, shapes. The graphic's
// colour, tint and inherited alpha multiply every vertex colour.
class MeshGraphic : public Graphic {
public:
    struct Vertex {
        Vec2 position;
        Color color;
        Vec2 uv;
    };

    void Clear();
    std::uint32_t AddVertex(Vec2 position, Color color, Vec2 uv = {});
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A straight stroke of `width` from `a` to `b`.
    void AddLine(Vec2 a, Vec2 b, float width, Color color);
    // A polyline with a stroke per segment.
    void AddPolyline(std::span<const Vec2> points, float width, Color color);
    // A convex polygon, filled.
    void AddConvexPolygon(std::span<const Vec2> points, Color color);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void SetSprite(SpriteHandle sprite) { sprite_ = std::move(sprite); }

    void Populate(DrawItem& item) const override;
    // Hit only on the triangles, so a thin line does not catch taps across its whole rect.
    bool IsRaycastLocationValid(Vec2 local) const override;

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    SpriteHandle sprite_;
};

}  // namespace engine
