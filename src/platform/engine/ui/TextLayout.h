#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/TextGlyph.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine {

enum class TextOverflow {
    Overflow,  // lines past the rect's bottom still show
    Truncate,  // lines that do not fit whole are hidden
    Ellipsis,  // as Truncate, and the last shown line ends in "…" when text was cut
};

struct TextStyle {
    std::string font;                   // a font name under assets/fonts; default empty: the default face
    bool bold = false, italic = false;  // default off; the face's bold or italic style when it has one
    bool upperCase = false;             // default off; on shows the text in capitals, as written otherwise
    TextAnchor alignment = TextAnchor::UpperLeft;    // where the lines sit in the rect; default upper left
    bool wrap = true;                                // default on: lines break at the rect's width
    TextOverflow overflow = TextOverflow::Overflow;  // default: lines past the rect's bottom still show
    float lineSpacing = 1;  // a factor of the font's line height; default 1, the face's own spacing
};

// Measures runs into lines of glyphs and places them in a rect.
class TextLayout {
public:
    // Lines no wider than `maxWidth` when wrapping (breaks after spaces and around CJK characters,
    // inside a word only when the word alone is too wide).
    void Build(const std::vector<TextRun>& runs, const TextStyle& style, float fontSize, float maxWidth);
    // Width of the widest line and height of all lines, as built.
    Vec2 size() const { return size_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Aligns the lines in `rect` (local space, y up) and hides what overflows.
    void Place(Rect rect, const TextStyle& style);

    std::vector<TextGlyph>& glyphs() { return glyphs_; }
    const std::vector<TextGlyph>& glyphs() const { return glyphs_; }

private:
    struct Line {
        int first = 0, end = 0;
        float width = 0, ascent = 0, descent = 0, skip = 0, baseline = 0;
    };
    void EndLine(int first, int end, float lineSpacing);
    void AddEllipsis(Line& line, float maxWidth, const TextStyle& style);

    std::vector<TextGlyph> glyphs_;
    std::vector<Line> lines_;
    Vec2 size_;
    float fontSize_ = 0;
};

}  // namespace engine
