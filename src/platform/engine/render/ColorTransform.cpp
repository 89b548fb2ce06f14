/*
 * Recolours pictures to suit the material that draws them. A material is first reduced to a
 * ColorTransform, a kind and a whole step, and the cache pairs that with the sprite to find or
 * make a copy: from the SVG text for vector pictures, from the pixels for others. Turns and greys
 * get a lasting copy per step, while a shine has one entry per picture, relit as its step changes
 * and aged by NextFrame. The pointers Get returns are owned by the cache or the source sprite, so
 * a shine's may die at the next step or frame.
 */
#include "platform/engine/render/ColorTransform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/engine/render/VectorPicture.h"

namespace engine {
namespace {

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Expects a character IsHex has accepted. 'C' is lowered to 'c' and gives 12.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// Whether the '#' at `at` starts a reference rather than a colour: url(#id) or an href="#id".
bool IsReference(std::string_view svg, std::size_t at) {
    if (at > 0 && svg[at - 1] == '(') return true;
    const std::size_t quote = at > 0 ? at - 1 : 0;
    if (at == 0 || (svg[quote] != '"' && svg[quote] != '\'')) return false;
    std::size_t end = quote;
    while (end > 0 && svg[end - 1] == ' ') --end;
    // From the quote the walk goes back over spaces, the equals sign and more spaces to the
    // attribute's name: fill="#abc" yields fill, which is a colour.
    if (end == 0 || svg[end - 1] != '=') return false;
    std::size_t nameEnd = end - 1;
    while (nameEnd > 0 && svg[nameEnd - 1] == ' ') --nameEnd;
    std::size_t nameStart = nameEnd;
    while (nameStart > 0 && !std::isspace(static_cast<unsigned char>(svg[nameStart - 1]))) --nameStart;
    const std::string_view name = svg.substr(nameStart, nameEnd - nameStart);
    // Only the ending is compared, so xlink:href counts as well as a plain href.
    return name.size() >= 4 && name.substr(name.size() - 4) == "href";
}

// Copies the text in one pass, replacing just the colours. The change gets each colour as opaque,
// and the alpha it returns is not written.
template <typename Change>
std::string RewriteSvgColors(std::string_view svg, Change change) {
    std::string out;
    out.reserve(svg.size());
    std::size_t i = 0;
    while (i < svg.size()) {
        if (svg[i] != '#' || IsReference(svg, i)) {
            out += svg[i++];
            continue;
        }
        std::size_t digits = 0;
        while (i + 1 + digits < svg.size() && IsHex(svg[i + 1 + digits])) ++digits;
        // The whole run of hex digits must be 3 or 6 long, so an eight-digit colour passes
        // unchanged. Only its '#' is copied here; the digits follow as ordinary characters.
        if (digits != 3 && digits != 6) {
            out += svg[i++];
            continue;
        }
        auto channel = [&](std::size_t k) {
            // A short digit stands for itself twice, which is a multiplication by 17: 8 becomes
            // 136, or 0x88, and F becomes 255.
            if (digits == 3) return HexValue(svg[i + 1 + k]) * 17;
            return HexValue(svg[i + 1 + 2 * k]) * 16 + HexValue(svg[i + 2 + 2 * k]);
        };
        const Color32 changed =
            change(Color32{static_cast<std::uint8_t>(channel(0)), static_cast<std::uint8_t>(channel(1)),
                           static_cast<std::uint8_t>(channel(2)), 255});
        // Exactly room for '#', six digits and the closing null.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", changed.r, changed.g, changed.b);
        out += text;
        i += 1 + digits;
    }
    return out;
}

// A copy is placed and sliced as its picture is, and drawn at the picture's size whatever its
// pixels.
void PlaceLike(Sprite& copy, const Sprite& picture) {
    copy.size = picture.size;
    copy.pivot = picture.pivot;
    copy.borderLeft = picture.borderLeft;
    copy.borderBottom = picture.borderBottom;
    copy.borderRight = picture.borderRight;
    copy.borderTop = picture.borderTop;
}

}  // namespace

namespace hue {

// Goes from RGB to hue, saturation and value, turns the hue and comes back. Pure red turned by 120
// has h = 120, chroma 1 and x = 0, lands in case 2 and comes out pure green.
Color32 Shift(Color32 c, float degrees) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
    // Leaving here also keeps the divisions by delta and by max below from dividing by zero, as
    // they would for black.
    if (delta <= 0) return c;  // a grey has no hue to turn
    float h = 0;
    if (max == r)
        h = std::fmod((g - b) / delta, 6.0f);
    else if (max == g)
        h = (b - r) / delta + 2;
    else
        h = (r - g) / delta + 4;
    h = std::fmod(h * 60 + degrees, 360.0f);
    // fmod keeps the sign, and the red branch can start below zero: magenta gives -1, so -60
    // degrees, lifted here to 300.
    if (h < 0) h += 360;
    const float s = delta / max, v = max;
    const float chroma = v * s, x = chroma * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1)), m = v - chroma;
    float rr = 0, gg = 0, bb = 0;
    // Each case is a sixth of the wheel. The % 6 catches an h of exactly 360, which a tiny
    // negative hue can round to when 360 is added.
    switch (static_cast<int>(h / 60) % 6) {
        case 0:
            rr = chroma, gg = x;
            break;
        case 1:
            rr = x, gg = chroma;
            break;
        case 2:
            gg = chroma, bb = x;
            break;
        case 3:
            gg = x, bb = chroma;
            break;
        case 4:
            rr = x, bb = chroma;
            break;
        default:
            rr = chroma, bb = x;
            break;
    }
    Color32 out = Color32::From({rr + m, gg + m, bb + m, 1});
    out.a = c.a;
    return out;
}

std::string ShiftSvg(std::string_view svg, float degrees) {
    return RewriteSvgColors(svg, [degrees](Color32 c) { return Shift(c, degrees); });
}

}  // namespace hue

namespace grey {

// Mixes each channel with the luminance. Red 255 has luminance 76.245, so at saturation 0.5 it
// becomes (166, 38, 38). The weights add up to 1, which keeps white white.
Color32 Desaturate(Color32 c, float saturation) {
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto channel = [&](std::uint8_t v) {
        const float mixed = luminance + (v - luminance) * std::clamp(saturation, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::clamp(std::lround(mixed), 0L, 255L));
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// The same mix in floats, without rounding. Only the saturation is clamped; channels above 1 are
// not cut.
Color Desaturate(Color c, float saturation) {
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    return {luminance + (c.r - luminance) * s, luminance + (c.g - luminance) * s,
            luminance + (c.b - luminance) * s, c.a};
}

}  // namespace grey

namespace shine {

namespace {
// The band's half width, along the sweep (a fraction of it), and how far it leans: its bottom runs
// ahead of its top by this much of the picture's width.
constexpr float kHalfWidth = 0.12f, kLean = 0.35f, kBrightest = 0.75f;
}  // namespace

float Strength(float u, float v, float location) {
    // Where the point lies along the sweep (0 at the bottom-left corner, 1 at the top-right), and
    // where the band's middle is: entering fully from outside at 0, leaving fully at 1.
    const float along = (u + kLean * (1 - v)) / (1 + kLean);
    // The middle runs from -0.12 to 1.12, so at either end the band only touches the picture's
    // edge. At location 0.5 it is at 0.5.
    const float middle = -kHalfWidth + std::clamp(location, 0.0f, 1.0f) * (1 + 2 * kHalfWidth);
    const float t = 1 - std::fabs(along - middle) / kHalfWidth;
    if (t <= 0) return 0;
    // Smooths the straight slope so the band has soft edges: halfway out t is 0.5 and so is the
    // strength, but at t = 0.25 it is only about 0.16.
    return t * t * (3 - 2 * t);
}

void Light(Bitmap& pixels, float location) {
    const int w = pixels.width(), h = pixels.height();
    std::uint8_t* row = pixels.data();
    // Rows are stepped by the pitch, since a row may take more bytes than its pixels.
    for (int y = 0; y < h; ++y, row += pixels.pitch()) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);  // rows top first
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float lit = kBrightest * Strength(u, v, location);
            if (lit <= 0) continue;
            std::uint8_t* rgb = row + 4 * x;  // R, G, B, then the alpha, kept
            // With lit at most 0.75 the result stays within a byte: at full strength 100 becomes
            // 216 and black becomes 191.
            for (int k = 0; k < 3; ++k)
                rgb[k] = static_cast<std::uint8_t>(std::lround(rgb[k] + (255 - rgb[k]) * lit));
        }
    }
}

}  // namespace shine

ColorTransform ColorTransform::Shine(float location) {
    if (!std::isfinite(location)) return {};
    const int step = static_cast<int>(std::lround(std::clamp(location, 0.0f, 1.0f) * kShineSteps));
    // The first and last steps light nothing, so they need no copy. A location of 0.01 rounds to
    // step 0 and draws the plain picture.
    if (step <= 0 || step >= kShineSteps) return {};
    return {Kind::Shine, step};
}

ColorTransform ColorTransform::Turn(float degrees) {
    // A turn from content may be any number: taken round the wheel first, so no step overflows.
    if (!std::isfinite(degrees)) return {};
    // Rounds to whole steps, and the final % 360 folds a full turn: 358 rounds to 360 and then 0,
    // no transform, while -7 rounds to -5 and becomes 355 below.
    int step = static_cast<int>(std::lround(std::fmod(degrees, 360.0f) / kStepDegrees)) * kStepDegrees % 360;
    if (step < 0) step += 360;
    if (step == 0) return {};
    return {Kind::Turn, step};
}

ColorTransform ColorTransform::Grey(float saturation) {
    const int steps = static_cast<int>(std::lround(std::clamp(saturation, 0.0f, 1.0f) * kSaturationSteps));
    // Nearly full saturation counts as unchanged: 0.96 rounds to step 10 and needs no copy, 0.94
    // to step 9.
    if (steps >= kSaturationSteps) return {};
    return {Kind::Grey, steps};
}

// The shader is looked at first, so a grey or shine material ignores any hue shift it also
// carries.
ColorTransform ColorTransform::Of(const UiMaterial& material) {
    if (material.shader == grey::kShader) return Grey(material.GetFloat(grey::kSaturationProperty, 0));
    if (material.shader == shine::kShader) return Shine(material.GetFloat(shine::kLocationProperty, 0));
    if (material.HasFloat(hue::kShiftProperty)) return Turn(material.GetFloat(hue::kShiftProperty));
    return {};
}

Color32 ColorTransform::Apply(Color32 c) const {
    switch (kind) {
        case Kind::Turn:
            return hue::Shift(c, static_cast<float>(amount));
        case Kind::Grey:
            return grey::Desaturate(c, static_cast<float>(amount) / kSaturationSteps);
        default:
            return c;
    }
}

Color ColorTransform::Tint(Color c) const {
    if (kind != Kind::Grey) return c;
    return grey::Desaturate(c, static_cast<float>(amount) / kSaturationSteps);
}

std::string ColorTransform::ApplyToSvg(std::string_view svg) const {
    // Returning early keeps the text exactly as written; the rewrite would spell #abc as #AABBCC.
    if (none()) return std::string(svg);
    return RewriteSvgColors(svg, [this](Color32 c) { return Apply(c); });
}

const Sprite* ColorTransformCache::Get(const SpriteRef& sprite, ColorTransform transform) {
    if (!sprite || sprite->missing()) return sprite.get();
    if (transform.none()) return sprite.get();
    if (transform.kind == ColorTransform::Kind::Shine) return Shined(sprite, transform.amount);
    // The address is a sound key because the entry also holds the source sprite, so no other
    // sprite can take that address while the entry exists.
    auto key = std::make_pair(sprite.get(), transform);
    if (auto it = copies_.find(key); it != copies_.end()) return it->second.second.get();
    const std::string name = sprite->name +
                             (transform.kind == ColorTransform::Kind::Turn ? "@hue" : "@grey") +
                             std::to_string(transform.amount);
    SpriteRef copy;
    if (sprite->vector) {
        copy = Sprite::FromVector(name, VectorPicture::Parse(transform.ApplyToSvg(sprite->vector->text())),
                                  sprite->pixelsPerUnit);
    } else {
        Bitmap pixels = sprite->pixels;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                pixels.SetPixel(x, y, transform.Apply(pixels.GetPixel(x, y)));
        copy = Sprite::FromBitmap(name, std::move(pixels), sprite->pixelsPerUnit);
    }
    // Sprites are shared as const; the new copy is still private here, so it can be adjusted
    // before it is handed out.
    PlaceLike(*std::const_pointer_cast<Sprite>(copy), *sprite);
    if (copy->missing()) copy = sprite;  // a text that no longer parses: the picture as it is
    // A failed parse is stored too, with the source as its own copy, so the text is not parsed
    // again on each draw.
    copies_[key] = {sprite, copy};
    return copy.get();
}

const Sprite* ColorTransformCache::Shined(const SpriteRef& sprite, int step) {
    Shining& shining = shining_[sprite.get()];
    // Marked before the early return, or a band resting on one step would be dropped while still
    // drawn.
    shining.lastFrame = frame_;
    if (shining.copy && shining.step == step) return shining.copy.get();
    // The unlit pixels are made once and serve every later step, so a moving band does not
    // rasterize the picture again.
    if (!shining.source) {
        shining.source = sprite;
        shining.pixels = sprite->vector ? sprite->vector->Rasterize(kShineScale) : sprite->pixels;
    }
    if (shining.pixels.empty()) {
        // This ends the life of the shining reference, so nothing may use it afterwards.
        shining_.erase(sprite.get());
        return sprite.get();  // cannot be drawn to pixels: drawn unlit
    }
    // Lights a fresh copy; lighting the kept pixels would pile each band on top of the last.
    Bitmap lit = shining.pixels;
    shine::Light(lit, static_cast<float>(step) / ColorTransform::kShineSteps);
    auto copy = std::const_pointer_cast<Sprite>(Sprite::FromBitmap(
        sprite->name + "@shine" + std::to_string(step), std::move(lit), sprite->pixelsPerUnit));
    PlaceLike(*copy, *sprite);
    shining.copy = std::move(copy);
    shining.step = step;
    return shining.copy.get();
}

void ColorTransformCache::NextFrame() {
    ++frame_;
    // An entry last used in frame 10 survives frame 70 and goes in frame 71.
    std::erase_if(shining_,
                  [this](const auto& entry) { return frame_ - entry.second.lastFrame > kShineKeepFrames; });
}

// Does not touch lastFrame, so looking at a copy does not keep it alive.
SpriteRef ColorTransformCache::ShineCopy(const Sprite* sprite) const {
    auto it = shining_.find(sprite);
    return it == shining_.end() ? SpriteRef() : it->second.copy;
}

}  // namespace engine
