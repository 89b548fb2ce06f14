#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/TextGlyph.h"
#include "platform/engine/render/UiMaterial.h"

namespace engine {

class GameObject;

struct UiVertex {
    Vec2 position;  // world space
    Color color;
    Vec2 uv;  // 0..1 across the sprite
};

// One visible graphic, ready to draw: images, meshes and particles as triangles in world space,
// texts as glyphs in local space with the local-to-world map. It holds all the renderer reads, so
// drawing needs nothing from the UI that made it.
struct DrawItem {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    Ref<GameObject> object;   // what drew it (for finding it in tests and tools)
    bool worldSpace = false;  // on a world-space canvas: seen through the main camera, not in screen points
    std::string font;         // a text's font face
    int sortingOrder = 0;
    std::array<Vec2, 4>
        corners{};             // world corners of the rect: lower-left, upper-left, upper-right, lower-right
    Color color;               // graphic colour with tint and inherited alpha
    float inheritedAlpha = 1;  // the canvas groups' part of that alpha
    bool clipped = false;
    Rect clip;
    Vec2 origin, axisX, axisY;  // local to world: origin + x * axisX + y * axisY
    SpriteHandle sprite;
    bool hasMaterial = false;
    UiMaterial material;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<TextGlyph> glyphs;
    std::vector<SpriteHandle> glyphSprites;

    Vec2 ToWorld(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // Adds a quad (lower-left, upper-left, upper-right, lower-right in local space).
    void AddQuad(const std::array<Vec2, 4>& local, Color c, Rect uv = {0, 0, 1, 1});
};

// The frame's visible graphics in draw order. Kept between frames so its buffers are reused.
class DrawList {
public:
    void Clear() { count_ = 0; }
    DrawItem& Add();
    std::size_t size() const { return count_; }
    const DrawItem& operator[](std::size_t i) const { return items_[i]; }
    const DrawItem* begin() const { return items_.data(); }
    const DrawItem* end() const { return items_.data() + count_; }
    // The first item drawn for the object at this path ("Canvas/Panel/Icon"), or null.
    const DrawItem* FindByPath(std::string_view path) const;

private:
    std::vector<DrawItem> items_;
    std::size_t count_ = 0;
};

// What draws on top of the world (the UI): fills the frame's draw list when the renderer asks.
class DrawListSource {
public:
    virtual ~DrawListSource() = default;
    virtual void FillDrawList(DrawList& out) = 0;
};

}  // namespace engine
