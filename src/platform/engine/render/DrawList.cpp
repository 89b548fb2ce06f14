/*
 * Hands out draw items from slots reused between frames, clearing their old contents first. The
 * caller then fills an item in, setting its local-to-world map before AddQuad, which converts
 * corners at once.
 */
#include "platform/engine/render/DrawList.h"

#include "platform/engine/GameObject.h"

namespace engine {

void DrawItem::AddQuad(const std::array<Vec2, 4>& local, Color c, Rect uv) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({ToWorld(local[0]), c, {uv.xMin(), uv.yMin()}});
    vertices.push_back({ToWorld(local[1]), c, {uv.xMin(), uv.yMax()}});
    vertices.push_back({ToWorld(local[2]), c, {uv.xMax(), uv.yMax()}});
    vertices.push_back({ToWorld(local[3]), c, {uv.xMax(), uv.yMin()}});
    // Two triangles share the diagonal from corner 0 to corner 2; a second quad has base 4 and
    // adds 4 5 6, 6 7 4.
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

// The reference holds until the next Add, which may move the items. Fields not reset here, such as
// the colour and axes, keep earlier values until set.
DrawItem& DrawList::Add() {
    if (count_ == items_.size()) items_.emplace_back();
    DrawItem& item = items_[count_++];
    item.vertices.clear();
    item.indices.clear();
    item.glyphs.clear();
    item.glyphSprites.clear();
    item.sprite.reset();
    item.hasMaterial = false;
    item.clipped = false;
    item.kind = DrawItem::Kind::Mesh;
    item.worldSpace = false;
    item.font.clear();
    return item;
}

const DrawItem* DrawList::FindByPath(std::string_view path) const {
    for (const DrawItem& item : *this)
        if (item.object && item.object->Path() == path) return &item;
    return nullptr;
}

}  // namespace engine
