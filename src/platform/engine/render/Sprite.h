#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/VectorPicture.h"

namespace engine {

// A picture and how to place it, for the world and the UI alike. Loaded once per name (see
// SpriteLibrary) and shared.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    std::string name;
    Bitmap pixels;            // empty for a missing picture and for a vector one
    VectorPictureRef vector;  // an SVG picture, drawn to pixels at the size it is shown
    Vec2 size{100, 100};      // texture size in pixels (a vector picture's own size)
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
    // Left, bottom, right, top, in texture pixels: the edges that keep their size when sliced.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

    // A picture not found on disk: it draws as a labelled placeholder.
    bool missing() const { return pixels.empty() && !vector; }

    // Vector pictures are authored at their size on a screen of this height (the UI's reference
    // layout) and drawn at least at that size scaled to the screen.
    static constexpr float kReferenceScreenHeight = 1080;
    // The sprite's size in world units at a scale of 1.
    Vec2 worldSize() const { return size / pixelsPerUnit; }

    // The picture of this name from the current engine's library (null for an empty name).
    static std::shared_ptr<const Sprite> Load(std::string_view name);
    // A sprite made in code from pixels (a generated picture, a test fixture).
    static std::shared_ptr<const Sprite> FromBitmap(std::string name, Bitmap pixels,
                                                    float pixelsPerUnit = 100);
    static std::shared_ptr<const Sprite> FromVector(std::string name, VectorPictureRef picture,
                                                    float pixelsPerUnit = 100);
    // A picture of a known size whose pixels are not there (yet): it draws as a placeholder.
    static std::shared_ptr<const Sprite> Make(std::string name, Vec2 size);

    // The placeholder's tint: a soft colour of its own for each name, so that missing pictures
    // stay apart on screen.
    static Color PlaceholderColor(std::string_view name);
};

using SpriteRef = std::shared_ptr<const Sprite>;
using SpriteHandle = SpriteRef;

}  // namespace engine
