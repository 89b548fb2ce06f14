#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

// Turns colours round the colour wheel, keeping their saturation, brightness and alpha: what a
// material's "_HsvShift" (in degrees) asks of the picture it draws.
namespace hue {

inline constexpr const char* kShiftProperty = "_HsvShift";

Color32 Shift(Color32 c, float degrees);
// The SVG text with every colour written as #RGB or #RRGGBB turned; references (url(#id), href)
// are left alone.
std::string ShiftSvg(std::string_view svg, float degrees);

}  // namespace hue

// The turned copies of pictures, made once per picture and turn (in steps of a few degrees, so a
// screen of randomly tinted pictures stays a handful of drawings) and kept while the cache lives.
class HueShiftCache {
public:
    static constexpr int kStepDegrees = 5;

    // The picture turned by `degrees`; the picture itself for a turn of 0 (or a whole circle) and
    // for a missing one.
    const Sprite* Get(const SpriteRef& sprite, float degrees);

private:
    std::map<std::pair<const Sprite*, int>, std::pair<SpriteRef, SpriteRef>> shifted_;  // source, copy
};

}  // namespace engine
