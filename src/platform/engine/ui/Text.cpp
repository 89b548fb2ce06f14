/*
 * Turns a string and its style into placed glyphs and hands them on through a DrawItem. The work
 * is split into cached steps: the string is parsed into runs, the runs are laid out in the rect,
 * and Populate colours the visible glyphs. Setters mark caches stale and getters rebuild what they
 * need, so several changes in a row cost one layout. Preferred sizes are measured in separate
 * layouts and leave the placed glyphs alone.
 */
#include "platform/engine/ui/Text.h"

#include <limits>

#include "platform/engine/ui/RectTransform.h"

namespace engine {

// The caches are left at their defaults, so the copy parses and lays out for itself on first use.
Text::Text(const Text& other)
    : Graphic(other),
      ILayoutElement(other),
      text_(other.text_),
      style_(other.style_),
      fontSize_(other.fontSize_),
      richText_(other.richText_),
      autoSize_(other.autoSize_),
      autoSizeMin_(other.autoSizeMin_),
      autoSizeMax_(other.autoSizeMax_),
      maxVisible_(other.maxVisible_),
      sprites_(other.sprites_) {}

void Text::Changed() {
    runsValid_ = false;
    layoutValid_ = false;
    // Below zero means not measured yet.
    preferredWidth_ = -1;
    preferredHeight_ = -1;
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}
void Text::SetFont(std::string face) {
    style_.font = std::move(face);
    Changed();
}
void Text::SetFontSize(float size) {
    fontSize_ = std::max(1.0f, size);
    Changed();
}
void Text::SetBold(bool on) {
    style_.bold = on;
    Changed();
}
void Text::SetItalic(bool on) {
    style_.italic = on;
    Changed();
}
void Text::SetUpperCase(bool on) {
    style_.upperCase = on;
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    style_.alignment = a;
    // Alignment moves lines without changing the size asked for, so the runs and preferred sizes
    // stay valid.
    layoutValid_ = false;
}
void Text::SetWrapping(bool on) {
    style_.wrap = on;
    Changed();
}
void Text::SetOverflow(TextOverflow o) {
    style_.overflow = o;
    layoutValid_ = false;
}
void Text::SetLineSpacing(float spacing) {
    style_.lineSpacing = spacing;
    Changed();
}
void Text::SetRichText(bool on) {
    richText_ = on;
    Changed();
}
void Text::SetAutoSize(bool on) {
    autoSize_ = on;
    layoutValid_ = false;
}
void Text::SetAutoSizeRange(float minSize, float maxSize) {
    autoSizeMin_ = std::max(1.0f, minSize);
    // The maximum is never below the minimum: 20 and 10 become 20 and 20.
    autoSizeMax_ = std::max(autoSizeMin_, maxSize);
    layoutValid_ = false;
}
void Text::SetMaxVisibleCharacters(int count) {
    maxVisible_ = count;
    layoutValid_ = false;
}
void Text::SetGlyphModifier(GlyphModifier modifier) {
    modifier_ = std::move(modifier);
    layoutValid_ = false;
}

const std::vector<TextRun>& Text::runs() const {
    EnsureRuns();
    return runs_;
}

void Text::EnsureRuns() const {
    if (runsValid_) return;
    runs_ = RichText::Parse(text_, Color::white(), richText_);
    runsValid_ = true;
}

int Text::characterCount() const {
    EnsureRuns();
    int n = 0;
    for (auto& run : runs_)
        for (char32_t c : run.text) n += c == '\n' ? 0 : 1;
    return n;
}

float Text::preferredWidth() const {
    if (preferredWidth_ < 0) {
        EnsureRuns();
        TextLayout measure;
        measure.Build(runs_, style_, fontSize_, std::numeric_limits<float>::infinity());
        preferredWidth_ = measure.size().x;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float width = style_.wrap && rt ? rt->rect().width : std::numeric_limits<float>::infinity();
    // Wrapped height depends on the width, so a cached height counts only for the width it was
    // measured at.
    if (preferredHeight_ < 0 || preferredHeightFor_ != width) {
        EnsureRuns();
        TextLayout measure;
        measure.Build(runs_, style_, fontSize_, width);
        preferredHeight_ = measure.size().y;
        preferredHeightFor_ = width;
    }
    return preferredHeight_;
}

float Text::renderedFontSize() const {
    EnsureLayout();
    return renderedSize_;
}

const std::vector<TextGlyph>& Text::glyphs() const {
    EnsureLayout();
    return layout_.glyphs();
}

void Text::EnsureLayout() const {
    auto* rt = rectTransform();
    Rect rect = rt ? rt->rect() : Rect{};
    // The rect can be resized without a setter here being called, so its size is part of the
    // check.
    if (layoutValid_ && layoutSize_ == rect.size()) return;
    EnsureRuns();
    float maxWidth = style_.wrap ? rect.width : std::numeric_limits<float>::infinity();
    float size = fontSize_;
    if (autoSize_) {
        // The largest whole size that fits, found by halving the range.
        auto fits = [&](float s) {
            layout_.Build(runs_, style_, s, maxWidth);
            return layout_.size().y <= rect.height + 0.5f && layout_.size().x <= rect.width + 0.5f;
        };
        int lo = static_cast<int>(autoSizeMin_), hi = static_cast<int>(autoSizeMax_);
        while (lo < hi) {
            // Rounded up so the range shrinks each time: with 10 and 11, a middle of 10 that fits
            // would set lo to 10 again and loop forever. When nothing fits, lo stays at the
            // minimum.
            int mid = (lo + hi + 1) / 2;
            if (fits(static_cast<float>(mid)))
                lo = mid;
            else
                hi = mid - 1;
        }
        size = static_cast<float>(lo);
    }
    // The trials above built into layout_ as well, and the last one may have been a size that
    // failed.
    layout_.Build(runs_, style_, size, maxWidth);
    layout_.Place(rect, style_);
    if (maxVisible_ >= 0)
        for (auto& g : layout_.glyphs())
            if (g.index >= maxVisible_) g.visible = false;
    // Last, so the modifier sees final positions and the reveal already applied.
    if (modifier_) modifier_(layout_.glyphs());
    renderedSize_ = size;
    layoutSize_ = rect.size();
    layoutValid_ = true;
}

void Text::Populate(DrawItem& item) const {
    item.kind = DrawItem::Kind::Text;
    item.font = font();
    Color own = color();
    Color tinted{own.r * tint().r, own.g * tint().g, own.b * tint().b,
                 own.a * tint().a * item.inheritedAlpha};
    for (const TextGlyph& g : glyphs()) {
        if (!g.visible) continue;
        TextGlyph& out = item.glyphs.emplace_back(g);
        // A run's colour replaces the text's own but keeps its alpha: 0.5 in the text and 0.5 in
        // the run draw at 0.25, before tint and inherited alpha.
        if (g.ownColor)
            out.color = {g.color.r * tint().r, g.color.g * tint().g, g.color.b * tint().b,
                         tinted.a * g.color.a};
        else
            out.color = tinted;
    }
    item.glyphSprites = sprites_;
}

}  // namespace engine
