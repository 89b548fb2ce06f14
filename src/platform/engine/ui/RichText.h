#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// A stretch of text with one style.
struct TextRun {
    std::u32string text;
    Color color;
    bool hasColor = false;   // set by a colour tag; otherwise the text's own colour applies
    float sizeScale = 1;     // times the text's font size
    float absoluteSize = 0;  // when positive, the size in pixels instead
    bool bold = false, italic = false;
    int sprite = -1;  // an inline icon (the run's text is one U+FFFC)

    bool SameStyle(const TextRun& o) const {
        return color == o.color && hasColor == o.hasColor && sizeScale == o.sizeScale &&
               absoluteSize == o.absoluteSize && bold == o.bold && italic == o.italic && sprite < 0 &&
               o.sprite < 0;
    }
};

// Splits marked-up text into runs. Tags: <color=#rrggbb> (also #rrggbbaa, #rgb and a few names),
// <size=N%> or <size=N> pixels, <b>, <i>, their closing tags, and <sprite=N>. A tag that does not
// parse stays in the text as written; closing tags pop the innermost open one of their kind.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, bool markup = true);
    static bool ParseColor(std::string_view spec, Color& out);
};

}  // namespace engine
