#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

// A picture as the UI knows it: a name, its size in pixels and the borders that stay unstretched
// when it is sliced. The renderer keeps its texture in `texture` the first time it draws it.
struct Sprite {
    std::string name;
    Vec2 size;
    // Left, bottom, right, top, in pixels.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    mutable std::shared_ptr<void> texture;

    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

    static std::shared_ptr<const Sprite> Make(std::string name, Vec2 size) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->size = size;
        return s;
    }
};

using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace engine
