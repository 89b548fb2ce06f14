#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/render/FontLibrary.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutInterfaces.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextLayout.h"

namespace engine {

// Text in the object's rect, measured with real fonts: alignment, wrapping, overflow, best-fit
// size, rich-text runs with inline icons, per-glyph positions and a typewriter reveal.
class Text : public Graphic, public ILayoutElement {
public:
    using GlyphModifier = std::function<void(std::vector<TextGlyph>&)>;

    Text() = default;
    // A copy shares no modifier with its original: the modifier may hold on to the original.
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::string& font() const { return style_.font; }
    void SetFont(std::string face);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool bold() const { return style_.bold; }
    void SetBold(bool on);
    bool italic() const { return style_.italic; }
    void SetItalic(bool on);
    bool upperCase() const { return style_.upperCase; }
    void SetUpperCase(bool on);
    TextAnchor alignment() const { return style_.alignment; }
    void SetAlignment(TextAnchor a);
    bool wrapping() const { return style_.wrap; }
    void SetWrapping(bool on);
    TextOverflow overflow() const { return style_.overflow; }
    void SetOverflow(TextOverflow o);
    float lineSpacing() const { return style_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    // Best fit: the largest size in [min, max] at which the text fits its rect.
    bool autoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    void SetAutoSizeRange(float minSize, float maxSize);
    float autoSizeMin() const { return autoSizeMin_; }
    float autoSizeMax() const { return autoSizeMax_; }
    // Negative shows every character; otherwise the first N (for typewriter reveals).
    int maxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int count);
    // Characters of the shown text (tags excluded, inline icons one each).
    int characterCount() const;

    // Icons for <sprite=N>, by N.
    void SetSprites(std::vector<SpriteHandle> sprites) { sprites_ = std::move(sprites); }
    const std::vector<SpriteHandle>& sprites() const { return sprites_; }
    // Runs after each layout; it may move and turn glyphs (curved text, wobbles).
    void SetGlyphModifier(GlyphModifier modifier);

    // Size the text asks for at its font size: unwrapped width, and height wrapped to the rect's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The size drawn with after best fit.
    float renderedFontSize() const;
    const std::vector<TextRun>& runs() const;
    // Glyphs placed in the rect (local space).
    const std::vector<TextGlyph>& glyphs() const;

    void Populate(DrawItem& item) const override;

private:
    void Changed();
    void EnsureRuns() const;
    void EnsureLayout() const;

    std::string text_;
    TextStyle style_{std::string(FontLibrary::kDefaultFaceName), false, false, false};
    float fontSize_ = 24;
    bool richText_ = true;
    bool autoSize_ = false;
    float autoSizeMin_ = 10, autoSizeMax_ = 72;
    int maxVisible_ = -1;
    std::vector<SpriteHandle> sprites_;
    GlyphModifier modifier_;

    // Caches, rebuilt on demand.
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable Vec2 layoutSize_{-1, -1};
    mutable float renderedSize_ = 0;
    mutable float preferredWidth_ = -1;
    mutable float preferredHeight_ = -1, preferredHeightFor_ = -1;
};

}  // namespace engine
