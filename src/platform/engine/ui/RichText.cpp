/*
 * Turns marked-up text into styled runs with a single left-to-right scan. Text gathers in one
 * pending run; at each possible tag the pending run is stored, the tag changes the shared style,
 * and a new run starts from that style. Colours and sizes keep a stack of earlier values for
 * closing tags to restore, while bold and italic only count how deep they are nested. A tag that
 * cannot be read leaves the style alone and goes through the plain-text path, and neighbouring
 * runs of equal style are joined, so the failed attempt leaves no trace in the result.
 */
#include "platform/engine/ui/RichText.h"

#include <charconv>
#include <tuple>

#include "platform/system/Strings.h"

namespace engine {
namespace {

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Succeeds only when the number takes up the whole view, so "12px", " 12" and an empty value all
// fail.
bool ParseFloat(std::string_view v, float& out) {
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Leaves `out` untouched on failure. Names must match exactly, including case.
bool RichText::ParseColor(std::string_view spec, Color& out) {
    spec = Unquote(spec);
    if (!spec.empty() && spec.front() == '#') {
        std::string_view hex = spec.substr(1);
        int digits[8];
        // Stops at eight digits to stay inside the array; a longer spec gets through here and is
        // refused by the switch on its full length.
        for (std::size_t i = 0; i < hex.size() && i < 8; ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return false;
        auto byte = [&](int i) { return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]); };
        // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as hex 88, and
        // f gives the full 255.
        auto nibble = [&](int i) { return static_cast<std::uint8_t>(digits[i] * 17); };
        switch (hex.size()) {
            case 3:
                out = Color::FromBytes(nibble(0), nibble(1), nibble(2));
                return true;
            case 4:
                out = Color::FromBytes(nibble(0), nibble(1), nibble(2), nibble(3));
                return true;
            case 6:
                out = Color::FromBytes(byte(0), byte(2), byte(4));
                return true;
            case 8:
                out = Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
                return true;
            default:
                return false;
        }
    }
    static const std::pair<std::string_view, Color> kNames[] = {
        {"white", Color::white()},
        {"black", Color::black()},
        {"red", Color::red()},
        {"green", Color::green()},
        {"blue", Color::blue()},
        {"yellow", Color(1, 0.92f, 0.016f)},
        {"orange", Color(1, 0.65f, 0)},
        {"purple", Color(0.63f, 0.13f, 0.94f)},
        {"grey", Color(0.5f, 0.5f, 0.5f)},
    };
    for (auto& [name, c] : kNames)
        if (spec == name) {
            out = c;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, bool markup) {
    std::vector<TextRun> runs;
    struct Style {
        Color color;
        bool hasColor = false;
        float sizeScale = 1, absoluteSize = 0;
        int bold = 0, italic = 0;
    } style{baseColor};
    // Each opening tag saves the values it replaces, not its own, so a closing tag restores them
    // directly. The colour's flag travels with it: closing the outermost colour brings back the
    // base colour and hasColor false.
    std::vector<std::pair<Color, bool>> colors;
    std::vector<std::pair<float, float>> sizes;

    TextRun current;
    auto startRun = [&] {
        current = TextRun{};
        current.color = style.color;
        current.hasColor = style.hasColor;
        current.sizeScale = style.sizeScale;
        current.absoluteSize = style.absoluteSize;
        current.bold = style.bold > 0;
        current.italic = style.italic > 0;
    };
    // Leaves the pending run blank and without the current style, so startRun must follow before
    // more text is added.
    auto flush = [&] {
        if (current.text.empty()) return;
        if (!runs.empty() && runs.back().SameStyle(current))
            runs.back().text += current.text;
        else
            runs.push_back(std::move(current));
        current = TextRun{};
    };
    startRun();

    // Applies one tag; false when it is not one (it then stays as text).
    auto apply = [&](std::string_view tag) -> bool {
        std::string_view name = tag, value;
        if (auto eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
        }
        if (name == "b" && value.empty()) return ++style.bold, true;
        // A surplus closing tag is still consumed, and the floor of 0 keeps it from cancelling a
        // later opening tag.
        if (name == "/b") return style.bold = std::max(0, style.bold - 1), true;
        if (name == "i" && value.empty()) return ++style.italic, true;
        if (name == "/i") return style.italic = std::max(0, style.italic - 1), true;
        if (name == "color") {
            Color c;
            // Returns before anything is pushed, so a refused colour leaves both the stack and the
            // style as they were.
            if (!ParseColor(value, c)) return false;
            colors.emplace_back(style.color, style.hasColor);
            style.color = c;
            style.hasColor = true;
            return true;
        }
        if (name == "/color") {
            if (!colors.empty()) {
                std::tie(style.color, style.hasColor) = colors.back();
                colors.pop_back();
            }
            return true;
        }
        if (name == "size") {
            value = Unquote(value);
            float v;
            bool percent = !value.empty() && value.back() == '%';
            if (!ParseFloat(percent ? value.substr(0, value.size() - 1) : value, v) || v <= 0) return false;
            sizes.emplace_back(style.sizeScale, style.absoluteSize);
            // Percentages multiply when nested: 50% inside 200% gives a scale of 1. A pixel size
            // resets the scale to 1, and a percentage inside it keeps the pixel size and scales
            // from there.
            if (percent) {
                style.sizeScale *= v / 100.0f;
            } else {
                style.absoluteSize = v;
                style.sizeScale = 1;
            }
            return true;
        }
        if (name == "/size") {
            if (!sizes.empty()) {
                std::tie(style.sizeScale, style.absoluteSize) = sizes.back();
                sizes.pop_back();
            }
            return true;
        }
        if (name == "sprite") {
            float v;
            if (!ParseFloat(Unquote(value), v) || v < 0) return false;
            // Goes straight into the list as its own run in the current style. SameStyle refuses
            // sprites, so neither a neighbouring icon nor text can merge into it.
            startRun();
            current.sprite = static_cast<int>(v);
            current.text.assign(1, char32_t{0xFFFC});
            runs.push_back(std::move(current));
            return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            auto close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                // Runs of the same style merge again, so flushing before a tag that fails costs nothing.
                flush();
                bool applied = apply(text.substr(i + 1, close - i - 1));
                startRun();
                if (applied) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Searching from i + 1 takes at least one character, so a '<' that opens no valid tag
        // becomes text and the loop still advances. In "a<x>b" the tag fails, "<x>b" is gathered
        // as plain text, and the last flush joins it to "a" as one run.
        auto next = text.find('<', i + 1);
        std::string_view plain =
            text.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
        current.text += Strings::ToCodePoints(plain);
        i += plain.size();
    }
    flush();
    return runs;
}

}  // namespace engine
