/*
 * Turns the hue of single colours, of hex colours inside SVG text, and of whole sprites, whose
 * turned copies are cached. The cache rounds the angle to a step and looks for a copy; on a miss
 * it rewrites and parses the vector text again, or turns a copied bitmap pixel by pixel. Both ways
 * end in the same HSV conversion, so vector and bitmap pictures turn alike.
 */
#include "platform/engine/render/HueShift.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/engine/render/VectorPicture.h"

namespace engine {
namespace hue {
namespace {

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// Whether the '#' at `at` starts a reference rather than a colour: url(#id) or an href="#id".
bool IsReference(std::string_view svg, std::size_t at) {
    if (at > 0 && svg[at - 1] == '(') return true;
    const std::size_t quote = at > 0 ? at - 1 : 0;
    if (at == 0 || (svg[quote] != '"' && svg[quote] != '\'')) return false;
    // Walks back over blanks, the equals sign and more blanks to the attribute name. For
    // fill="#fff" that name is "fill", so the text is a colour; "xlink:href" passes too, because
    // only the last four letters are compared.
    std::size_t end = quote;
    while (end > 0 && svg[end - 1] == ' ') --end;
    if (end == 0 || svg[end - 1] != '=') return false;
    std::size_t nameEnd = end - 1;
    while (nameEnd > 0 && svg[nameEnd - 1] == ' ') --nameEnd;
    std::size_t nameStart = nameEnd;
    while (nameStart > 0 && !std::isspace(static_cast<unsigned char>(svg[nameStart - 1]))) --nameStart;
    const std::string_view name = svg.substr(nameStart, nameEnd - nameStart);
    return name.size() >= 4 && name.substr(name.size() - 4) == "href";
}

}  // namespace

Color32 Shift(Color32 c, float degrees) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
    // Leaving here also keeps the divisions by delta below from dividing by zero.
    if (delta <= 0) return c;  // a grey has no hue to turn
    float h = 0;
    if (max == r)
        h = std::fmod((g - b) / delta, 6.0f);
    else if (max == g)
        h = (b - r) / delta + 2;
    else
        h = (r - g) / delta + 4;
    // Each sixth of the wheel is 60 degrees. With red as the largest channel and more blue than
    // green, h starts negative, and fmod keeps the sign, hence the wrap that follows.
    h = std::fmod(h * 60 + degrees, 360.0f);
    if (h < 0) h += 360;
    const float s = delta / max, v = max;
    // chroma is the strongest channel above the common floor m, and x the middle one. Pure red
    // turned by 120 gives h = 120, chroma 1, x 0 and m 0; sector 2 then sets only green.
    const float chroma = v * s, x = chroma * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1)), m = v - chroma;
    float rr = 0, gg = 0, bb = 0;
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
        // Other lengths, such as #RRGGBBAA, are copied through: only the '#' is written here, and
        // the digits follow as plain text.
        if (digits != 3 && digits != 6) {
            out += svg[i++];
            continue;
        }
        auto channel = [&](std::size_t k) {
            // Doubles a single digit: 'a' is 10, and 10 * 17 = 170 = 0xAA.
            if (digits == 3) return HexValue(svg[i + 1 + k]) * 17;
            return HexValue(svg[i + 1 + 2 * k]) * 16 + HexValue(svg[i + 2 + 2 * k]);
        };
        const Color32 turned =
            Shift({static_cast<std::uint8_t>(channel(0)), static_cast<std::uint8_t>(channel(1)),
                   static_cast<std::uint8_t>(channel(2)), 255},
                  degrees);
        // Room for '#', six digits and the closing zero. Short colours also come out in the
        // six-digit form.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", turned.r, turned.g, turned.b);
        out += text;
        i += 1 + digits;
    }
    return out;
}

}  // namespace hue

const Sprite* HueShiftCache::Get(const SpriteRef& sprite, float degrees) {
    if (!sprite || sprite->missing()) return sprite.get();
    // A turn from content may be any number: taken round the wheel first, so no step overflows.
    if (!std::isfinite(degrees)) return sprite.get();
    // 358 rounds to 72 steps, which is 360 and so becomes 0; -92 gives -90, which the next line
    // makes 270.
    int step = static_cast<int>(std::lround(std::fmod(degrees, 360.0f) / kStepDegrees)) * kStepDegrees % 360;
    if (step < 0) step += 360;
    if (step == 0) return sprite.get();
    auto key = std::make_pair(sprite.get(), step);
    if (auto it = shifted_.find(key); it != shifted_.end()) return it->second.second.get();
    const std::string name = sprite->name + "@hue" + std::to_string(step);
    SpriteRef copy;
    if (sprite->vector) {
        copy = Sprite::FromVector(
            name, VectorPicture::Parse(hue::ShiftSvg(sprite->vector->text(), static_cast<float>(step))),
            sprite->pixelsPerUnit);
    } else {
        // Works on a copy, since the source sprite is shared and must keep its own colours.
        Bitmap pixels = sprite->pixels;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                pixels.SetPixel(x, y, hue::Shift(pixels.GetPixel(x, y), static_cast<float>(step)));
        copy = Sprite::FromBitmap(name, std::move(pixels), sprite->pixelsPerUnit);
    }
    // The copy is placed and sliced as its picture is.
    auto placed = std::const_pointer_cast<Sprite>(copy);
    placed->size = sprite->size;
    placed->pivot = sprite->pivot;
    placed->borderLeft = sprite->borderLeft;
    placed->borderBottom = sprite->borderBottom;
    placed->borderRight = sprite->borderRight;
    placed->borderTop = sprite->borderTop;
    if (copy->missing()) copy = sprite;  // a text that no longer parses: the picture as it is
    // Holding the source as well keeps its address from being reused by another sprite, which
    // would then match this key. A failed copy is stored as the source, so it is not parsed again.
    shifted_[key] = {sprite, copy};
    return copy.get();
}

}  // namespace engine
