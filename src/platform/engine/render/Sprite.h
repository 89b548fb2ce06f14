#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/render/Bitmap.h"

namespace engine {

// Edges (in texture pixels) that keep their size when a sprite is drawn sliced.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture and how to place it. Loaded once per name (see SpriteLibrary) and shared.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    std::string name;
    Bitmap pixels;  // empty for a missing picture
    Vec2 textureSize{100, 100};
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
    SpriteBorder border;

    // A picture not found on disk: it draws as a labelled placeholder.
    bool missing() const { return pixels.empty(); }
    // The sprite's size in world units at a scale of 1.
    Vec2 worldSize() const { return textureSize / pixelsPerUnit; }

    // The picture of this name from the current engine's library (null for an empty name).
    static std::shared_ptr<const Sprite> Load(std::string_view name);
    // A sprite made in code from pixels (a generated picture, a test fixture).
    static std::shared_ptr<const Sprite> FromBitmap(std::string name, Bitmap pixels, float pixelsPerUnit = 100);

    // The placeholder's tint: a soft colour of its own for each name, so that missing pictures
    // stay apart on screen.
    static Color PlaceholderColor(std::string_view name);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
