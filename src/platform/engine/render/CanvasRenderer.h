#pragma once

#include <vector>

#include "platform/engine/render/ColorTransform.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderTarget.h"

namespace engine {

class Camera;

// Draws the UI's draw list: images and meshes as triangles (upright quads on the fast path),
// texts glyph by glyph in the fonts they were measured with, inline icons, mask clips. Overlay
// canvases are in screen points already; world-space canvases go through the main camera.
class CanvasRenderer {
public:
    // The list's items from `first` on (those before are hidden under it).
    void Draw(const DrawList& list, RenderTarget& target, std::size_t first = 0);
    // The last item that hides everything drawn before it (a full-screen opaque backdrop), or 0.
    static std::size_t FirstSeen(const DrawList& list, const RenderTarget& target);

private:
    struct Mapping {
        const Camera* camera = nullptr;  // null: overlay
        Vec2 operator()(Vec2 p) const;
    };
    // Once to note the pictures that need drawing (preparing), once to draw the frame.
    void Walk(const DrawList& list, std::size_t first, RenderTarget& target, bool preparing);
    void DrawMesh(const DrawItem& item, const Mapping& map, RenderTarget& target, bool preparing);
    void DrawText(const DrawItem& item, const Mapping& map, RenderTarget& target);

    ColorTransformCache copies_;  // pictures in their materials' colours
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Quad> quads_;
    std::vector<Rect> uvs_;
};

}  // namespace engine
