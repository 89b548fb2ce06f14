#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/render/Bitmap.h"

namespace engine {

// An SVG picture kept as its text and drawn to pixels (by SDL_image) at whatever scale it is shown,
// so it stays sharp at every screen size.
class VectorPicture {
public:
    // Null, with the reason in `error`, when the text is not a picture SDL_image can draw.
    static std::shared_ptr<const VectorPicture> Parse(std::string text, std::string* error = nullptr);

    // Its own size in pixels: the root's width and height (or its view box).
    Vec2 size() const { return size_; }

    // The picture at `scale` times its own size (at least one pixel a side, the aspect kept);
    // empty when it cannot be drawn.
    Bitmap Rasterize(float scale) const;

private:
    Bitmap Draw(int width, int height) const;

    std::string text_;
    Vec2 size_;
};

using VectorPictureRef = std::shared_ptr<const VectorPicture>;

}  // namespace engine
