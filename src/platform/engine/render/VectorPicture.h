#pragma once

#include <cstddef>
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

    // The SVG text it was read from.
    const std::string& text() const { return text_; }

    // Its own size in pixels: the root's width and height (or its view box).
    Vec2 size() const { return size_; }

    // The picture at `scale` times its own size (at least one pixel a side, the aspect kept);
    // empty when it cannot be drawn.
    Bitmap Rasterize(float scale) const;

    // Exactly width x height pixels of the whole picture, drawn in one piece.
    Bitmap Draw(int width, int height) const;

private:
    // A large picture is drawn as horizontal bands side by side on threads, each band the picture
    // with its view box cut down to the band's rows.
    Bitmap DrawInBands(int width, int height) const;
    static Bitmap DrawText(const std::string& text, int width, int height);

    std::string text_;
    Vec2 size_;
    bool banded_ = false;                       // large drawings may be made in bands
    Rect viewBox_;                              // the root's view box, when banded
    std::string rootAttributes_;                // the root's attributes but its size and view box
    std::size_t rootOpen_ = 0, rootClose_ = 0;  // where the root tag starts ("<svg") and ends ('>')
};

using VectorPictureRef = std::shared_ptr<const VectorPicture>;

}  // namespace engine
