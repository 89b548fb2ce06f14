#pragma once

#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/UiMaterial.h"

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

// Takes the colour out of colours, keeping their brightness (luminance) and alpha: what a material
// with the "desaturate" shader asks of the picture or text it draws. Its "_HsvSaturation" says how
// much colour is left (0, the default, is all grey; 1 is the picture as it is).
namespace grey {

inline constexpr const char* kShader = "desaturate";
inline constexpr const char* kSaturationProperty = "_HsvSaturation";

Color32 Desaturate(Color32 c, float saturation = 0);
Color Desaturate(Color c, float saturation = 0);

}  // namespace grey

// What a material does to the colours it draws, rounded to the steps the copies are made in (a few
// degrees of turn, a tenth of saturation), so a screen of randomly tinted pictures or a picture
// fading back to colour stays a handful of drawings.
struct ColorTransform {
    static constexpr int kStepDegrees = 5;
    static constexpr int kSaturationSteps = 10;

    enum class Kind { None, Turn, Grey };
    Kind kind = Kind::None;
    int amount = 0;  // a turn's degrees (0..355), or a grey's saturation in steps (0..9)

    static ColorTransform Turn(float degrees);
    static ColorTransform Grey(float saturation = 0);
    // The material's transform: the "desaturate" shader's greys, else a "_HsvShift" turn.
    static ColorTransform Of(const UiMaterial& material);

    bool none() const { return kind == Kind::None; }
    Color32 Apply(Color32 c) const;
    // The colour a tint or a text is drawn in: greyed by a grey; a turn is of a picture's own
    // colours and leaves its tint as it is.
    Color Tint(Color c) const;
    // The SVG text with every colour written as #RGB or #RRGGBB transformed; references
    // (url(#id), href) are left alone.
    std::string ApplyToSvg(std::string_view svg) const;

    auto operator<=>(const ColorTransform&) const = default;
};

// The transformed copies of pictures, made once per picture and transform and kept while the
// cache lives.
class ColorTransformCache {
public:
    // The picture transformed; the picture itself for no transform and for a missing one.
    const Sprite* Get(const SpriteRef& sprite, ColorTransform transform);

private:
    std::map<std::pair<const Sprite*, ColorTransform>, std::pair<SpriteRef, SpriteRef>>
        copies_;  // source, copy
};

}  // namespace engine
