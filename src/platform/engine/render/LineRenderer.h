#pragma once

#include <vector>

#include "platform/engine/render/Renderer.h"

namespace engine {

// A polyline of a fixed width in world units, with mitred joins.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    // False: positions are in the object's own space.
    bool useWorldSpace = true;
    bool loop = false;
    float width = 0.1f;
    Color color = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, Vec3 position);

    Rect bounds() const override;
    void Draw(const WorldView& view) override;

private:
    Vec2 WorldPoint(int index) const;
    std::vector<Vec2> screen_;
    std::vector<Vertex> strip_;
    std::vector<int> indices_;
};

}  // namespace engine
