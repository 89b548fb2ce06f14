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

// A bright band that sweeps across a picture: what a material with the "shine" shader asks. Its
// "_ShineLocation" runs from 0 (the band not in yet, at the left) to 1 (gone past the right).
namespace shine {

inline constexpr const char* kShader = "shine";
inline constexpr const char* kLocationProperty = "_ShineLocation";

// How much the band lights the point (u, v) of a picture (0..1 from its left and its top) with
// the band at `location`: 0 outside it, up to 1 along its middle.
float Strength(float u, float v, float location);
// The pixels lit by the band: each colour drawn toward white by the band's strength there, its
// alpha kept (so what is clear stays clear).
void Light(Bitmap& pixels, float location);

}  // namespace shine

// What a material does to the colours it draws, rounded to the steps the copies are made in (a few
// degrees of turn, a tenth of saturation, a fortieth of a shine's sweep), so a screen of randomly
// tinted pictures or a picture fading back to colour stays a handful of drawings.
struct ColorTransform {
    static constexpr int kStepDegrees = 5;
    static constexpr int kSaturationSteps = 10;
    static constexpr int kShineSteps = 40;

    enum class Kind { None, Turn, Grey, Shine };
    Kind kind = Kind::None;
    // A turn's degrees (0..355), a grey's saturation in steps (0..9), or where a shine's band is
    // in steps (1..39; at 0 and at the end nothing is lit).
    int amount = 0;

    static ColorTransform Turn(float degrees);
    static ColorTransform Grey(float saturation = 0);
    static ColorTransform Shine(float location);
    // The material's transform: the "desaturate" shader's greys, the "shine" shader's band, else a
    // "_HsvShift" turn.
    static ColorTransform Of(const UiMaterial& material);

    bool none() const { return kind == Kind::None; }
    // A colour transformed on its own; a shine, which lights places rather than colours, leaves it.
    Color32 Apply(Color32 c) const;
    // The colour a tint or a text is drawn in: greyed by a grey; a turn or a shine is of a
    // picture's own pixels and leaves its tint as it is.
    Color Tint(Color c) const;
    // The SVG text with every colour written as #RGB or #RRGGBB transformed; references
    // (url(#id), href) are left alone.
    std::string ApplyToSvg(std::string_view svg) const;

    auto operator<=>(const ColorTransform&) const = default;
};

// The transformed copies of pictures, made once per picture and transform and kept while the
// cache lives. A shine moves on every few frames: of each picture only the copy of its latest step
// is kept (with the picture's pixels it is lit from), and let go a second after its last use.
class ColorTransformCache {
public:
    // The picture transformed; the picture itself for no transform and for a missing one.
    const Sprite* Get(const SpriteRef& sprite, ColorTransform transform);
    // Once a frame: shines not drawn for a while are let go.
    void NextFrame();

    // The lit picture of this picture's latest shine step, or null (for tests).
    SpriteRef ShineCopy(const Sprite* sprite) const;

    // How much larger than its own size a vector picture is drawn to be lit.
    static constexpr float kShineScale = 1.25f;
    static constexpr int kShineKeepFrames = 60;

private:
    const Sprite* Shined(const SpriteRef& sprite, int step);

    std::map<std::pair<const Sprite*, ColorTransform>, std::pair<SpriteRef, SpriteRef>>
        copies_;  // source, copy
    struct Shining {
        SpriteRef source;
        Bitmap pixels;  // the picture's own, as lit
        int step = 0;
        SpriteRef copy;
        long long lastFrame = 0;
    };
    std::map<const Sprite*, Shining> shining_;
    long long frame_ = 0;
};

}  // namespace engine
