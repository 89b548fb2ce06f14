/*
 * Makes sprites from a library name, from pixels, from a vector picture or from a bare size, and
 * picks the tint for placeholders. The factories hand out a shared, read-only sprite and do not
 * register it; to be found by name it has to be given to SpriteLibrary::Add.
 */
#include "platform/engine/render/Sprite.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/SpriteLibrary.h"

namespace engine {

SpriteRef Sprite::Load(std::string_view name) {
    return Engine::Current().Module<SpriteLibrary>().Get(name);
}

SpriteRef Sprite::FromBitmap(std::string name, Bitmap pixels, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size is taken before the pixels are moved away in the next step.
    sprite->size = {static_cast<float>(pixels.width()), static_cast<float>(pixels.height())};
    sprite->pixels = std::move(pixels);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

SpriteRef Sprite::FromVector(std::string name, VectorPictureRef picture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // A null picture keeps the default size of 100 by 100, and the sprite then counts as missing.
    if (picture) sprite->size = picture->size();
    sprite->vector = std::move(picture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

SpriteRef Sprite::Make(std::string name, Vec2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    return sprite;
}

Color Sprite::PlaceholderColor(std::string_view name) {
    // FNV-1a: stable across runs, so a placeholder keeps its colour.
    std::uint32_t h = 2166136261u;
    // The cast makes bytes above 127 hash alike whether char is signed or not; the unsigned
    // product wraps by design.
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Hue runs from 0 to below 6, one unit per sector of the colour wheel, and `x` is the channel
    // that ramps. A remainder of 90 gives hue 1.5 and x 0.5, so the base is (0.5, 1, 0) and the
    // result (0.725, 1, 0.45).
    float hue = static_cast<float>(h % 360u) / 60.0f;
    float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    Color base = hue < 1   ? Color(1, x, 0)
                 : hue < 2 ? Color(x, 1, 0)
                 : hue < 3 ? Color(0, 1, x)
                 : hue < 4 ? Color(0, x, 1)
                 : hue < 5 ? Color(x, 0, 1)
                           : Color(1, 0, x);
    // Pastel: halfway to white, so a dark label reads on it.
    return Color::Lerp(base, Color::white(), 0.45f);
}

}  // namespace engine
