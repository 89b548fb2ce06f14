/*
 * Breaks measured text into lines and places it in a rectangle. Build turns runs into glyphs, then
 * walks them to find line ends, and EndLine gives each glyph an x within its line and each line a
 * baseline, with y pointing up from the top of the text at 0. Place then chooses the lines that
 * show, adds ellipses and shifts the glyphs into the rectangle. It adds to the positions Build
 * left and may append glyphs, so each Place needs a fresh Build before it.
 */
#include "platform/engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/FontLibrary.h"
#include "platform/system/Strings.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}
bool IsNewline(char32_t c) {
    return c == '\n';
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

void TextLayout::Build(const std::vector<TextRun>& runs, const TextStyle& style, float fontSize,
                       float maxWidth) {
    glyphs_.clear();
    lines_.clear();
    fontSize_ = fontSize;
    FontLibrary& fonts = FontLibrary::Instance();
    int index = 0;
    for (const TextRun& run : runs) {
        float size = run.absoluteSize > 0 ? run.absoluteSize : fontSize * run.sizeScale;
        int px = PixelSize(size);
        bool bold = style.bold || run.bold, italic = style.italic || run.italic;
        // Kerning starts over with each run, whose size or style may differ.
        int previousFont = -1;
        char32_t previous = 0;
        const std::u32string_view text(run.text);
        for (std::size_t at = 0; at < text.size(); ++at) {
            char32_t code = text[at];
            if (style.upperCase) code = Strings::ToUpper(code);
            TextGlyph g;
            g.code = code;
            g.pixelSize = static_cast<float>(px);
            g.color = run.color;
            g.ownColor = run.hasColor;
            g.bold = bold;
            g.italic = italic;
            g.sprite = run.sprite;
            const std::size_t clusterLength = run.sprite >= 0 ? 0 : FontLibrary::ClusterLength(text, at);
            if (clusterLength > 0) {
                g.cluster = fonts.Cluster(text.substr(at, clusterLength));
                GlyphMeasure m = fonts.MeasureCluster(style.font, px, bold, italic, g.cluster);
                g.advance = m.advance;
                g.ascent = m.line.ascent;
                g.descent = m.line.descent;
                previousFont = -1;
                previous = 0;
                g.index = index;
                // The index counts characters, as Text::characterCount does: a cluster of three at
                // index 5 puts the next glyph at 8, and a reveal shows the cluster whole.
                index += static_cast<int>(clusterLength);
                at += clusterLength - 1;
                glyphs_.push_back(g);
                continue;
            }
            if (run.sprite >= 0) {
                LineMetrics line = fonts.Metrics(style.font, px, bold, italic);
                g.advance = static_cast<float>(px);
                g.ascent = line.ascent;
                g.descent = line.descent;
                previousFont = -1;
            } else {
                // A newline is measured as a space to give its line a height, but takes no width.
                GlyphMeasure m = fonts.Measure(style.font, px, bold, italic, IsNewline(code) ? U' ' : code);
                g.advance = IsNewline(code) ? 0 : m.advance;
                g.ascent = m.line.ascent;
                g.descent = m.line.descent;
                // Kerning changes the advance of the glyph before, and applies only when both
                // characters came from the same font.
                if (previousFont == m.font && previous && !glyphs_.empty())
                    glyphs_.back().advance +=
                        fonts.Kerning(style.font, px, bold, italic, m.font, previous, code);
                previousFont = m.font;
            }
            previous = code;
            // A newline shares the index of the character after it, so reveals do not count it.
            g.index = IsNewline(code) ? index : index++;
            glyphs_.push_back(g);
        }
    }

    const int n = static_cast<int>(glyphs_.size());
    int lineStart = 0, lastBreak = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        const TextGlyph& g = glyphs_[i];
        if (IsNewline(g.code)) {
            EndLine(lineStart, i + 1, style.lineSpacing);
            lineStart = i + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        bool space = IsSpace(g.code);
        // Spaces may hang past the edge, and the first glyph of a line stays whatever its width,
        // so a narrow rect still gets one glyph per line.
        if (style.wrap && !space && i > lineStart && x + g.advance > maxWidth + 0.01f) {
            // Break after the last allowed place, or in the middle of a word that has none. With
            // 10-wide glyphs and a width of 40, "ab cd" overflows at d and breaks after the space;
            // c moves down, so x restarts at 10.
            int next = lastBreak >= lineStart && lastBreak < i ? lastBreak + 1 : i;
            EndLine(lineStart, next, style.lineSpacing);
            lineStart = next;
            lastBreak = -1;
            x = 0;
            for (int k = next; k < i; ++k) x += glyphs_[k].advance;
        }
        x += g.advance;
        // The look ahead also allows a break just before such a character, as after a Latin
        // letter.
        if (space || BreaksAnywhere(g.code) || (i + 1 < n && BreaksAnywhere(glyphs_[i + 1].code)))
            lastBreak = i;
    }
    // A closing newline opens an empty last line: the letter a and a newline give two lines.
    if (lineStart < n || (n > 0 && IsNewline(glyphs_.back().code))) EndLine(lineStart, n, style.lineSpacing);

    size_ = {};
    for (auto& line : lines_) size_.x = std::max(size_.x, line.width);
    if (!lines_.empty()) size_.y = -lines_.back().baseline + lines_.back().descent;
}

void TextLayout::EndLine(int first, int end, float lineSpacing) {
    Line line;
    line.first = first;
    line.end = end;
    float x = 0;
    for (int i = first; i < end; ++i) {
        TextGlyph& g = glyphs_[i];
        g.position.x = x;
        g.line = static_cast<int>(lines_.size());
        x += g.advance;
        // Width ends at the last character that is not a space, so trailing spaces do not push
        // aligned text aside.
        if (!IsSpace(g.code) && !IsNewline(g.code)) line.width = x;
        line.ascent = std::max(line.ascent, g.ascent);
        line.descent = std::max(line.descent, g.descent);
    }
    if (line.ascent == 0 && line.descent == 0) {
        // An empty line keeps the height of the text's own size.
        LineMetrics m =
            FontLibrary::Instance().Metrics(FontLibrary::kDefaultFace, PixelSize(fontSize_), false, false);
        line.ascent = m.ascent;
        line.descent = m.descent;
    }
    line.skip = (line.ascent + line.descent) * lineSpacing;
    // The first line ignores the spacing. With ascent 16, descent 4 and spacing 1.5, skip is 30
    // and the baselines are -16 and -46.
    line.baseline = lines_.empty()
                        ? -line.ascent
                        : lines_.back().baseline - lines_.back().descent - (line.skip - line.descent);
    lines_.push_back(line);
}

void TextLayout::Place(Rect rect, const TextStyle& style) {
    int shown = static_cast<int>(lines_.size());
    if (style.overflow != TextOverflow::Overflow) {
        shown = 0;
        for (auto& line : lines_) {
            if (-line.baseline + line.descent > rect.height + 0.5f) break;
            ++shown;
        }
    }
    // Hidden glyphs stay in the list, since lines refer to glyphs by their position in it.
    for (int l = shown; l < static_cast<int>(lines_.size()); ++l)
        for (int i = lines_[l].first; i < lines_[l].end; ++i) glyphs_[i].visible = false;
    const std::size_t laidOut = glyphs_.size();
    // Done before the origins are computed, because the dots change line.width, which alignment
    // uses.
    if (style.overflow == TextOverflow::Ellipsis && shown > 0) {
        bool cut = shown < static_cast<int>(lines_.size());
        for (int l = 0; l < shown; ++l)
            if (lines_[l].width > rect.width + 0.01f || (cut && l == shown - 1))
                AddEllipsis(lines_[l], rect.width, style);
    }

    float contentHeight = shown > 0 ? -lines_[shown - 1].baseline + lines_[shown - 1].descent : 0;
    // Free height is shared out by the alignment: 50 of text in 100, centred, starts 25 below the
    // top.
    float top = rect.yMax() - (rect.height - contentHeight) * AnchorDown(style.alignment);
    auto origin = [&](const Line& line) {
        return Vec2(rect.xMin() + (rect.width - line.width) * AnchorAcross(style.alignment),
                    top + line.baseline);
    };
    for (int l = 0; l < shown; ++l) {
        Vec2 o = origin(lines_[l]);
        for (int i = lines_[l].first; i < lines_[l].end; ++i) {
            glyphs_[i].position = {o.x + glyphs_[i].position.x, o.y};
            if (IsNewline(glyphs_[i].code)) glyphs_[i].visible = false;
        }
    }
    // Added ellipses come after the laid-out glyphs and carry their line.
    for (std::size_t i = laidOut; i < glyphs_.size(); ++i) {
        Vec2 o = origin(lines_[glyphs_[i].line]);
        glyphs_[i].position = {o.x + glyphs_[i].position.x, o.y};
    }
}

void TextLayout::AddEllipsis(Line& line, float maxWidth, const TextStyle& style) {
    int last = line.end - 1;
    while (last >= line.first && (IsNewline(glyphs_[last].code) || !glyphs_[last].visible)) --last;
    if (last < line.first) return;
    TextGlyph dots = glyphs_[last];
    GlyphMeasure m =
        FontLibrary::Instance().Measure(style.font, PixelSize(dots.pixelSize), dots.bold, dots.italic, U'…');
    dots.code = U'…';
    dots.sprite = -1;
    dots.advance = m.advance;
    // Drop characters (and the spaces before them) until the dots fit.
    while (last >= line.first) {
        const TextGlyph& g = glyphs_[last];
        // With 10-wide glyphs, dots of 8 and a width of 35, the glyphs at 30 and 20 go and the one
        // at 10 stays; the dots land at 20 and the line is 28 wide.
        bool fits = g.position.x + g.advance + dots.advance <= maxWidth + 0.01f;
        if (fits && !IsSpace(g.code)) break;
        glyphs_[last].visible = false;
        --last;
    }
    // The dots follow the kept character in a reveal; if none is left, they take the line's first
    // index and start at 0.
    dots.index = last >= line.first ? glyphs_[last].index + 1 : glyphs_[line.first].index;
    dots.position.x = last >= line.first ? glyphs_[last].position.x + glyphs_[last].advance : 0;
    dots.visible = true;
    line.width = dots.position.x + dots.advance;
    glyphs_.push_back(dots);
}

}  // namespace engine
