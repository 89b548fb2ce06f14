#pragma once

#include "platform/engine/Math.h"

namespace engine {

// One laid-out character of a text, in the text's local space. Curved or animated texts move
// `position` and `rotation` through a glyph modifier.
struct TextGlyph {
    char32_t code = 0;
    Vec2 position;  // left end of the baseline
    float advance = 0;
    float pixelSize = 0;  // font size of this glyph
    float ascent = 0, descent = 0;
    float rotation = 0;  // degrees about the baseline's left end
    Color color;         // meaningful when ownColor; otherwise the text's colour
    bool ownColor = false;
    bool bold = false, italic = false;
    int sprite = -1;  // an inline icon's index in the text's sprite list
    // A shaped cluster (FontLibrary::Cluster) drawn whole in place of `code`, which is its first
    // character: the scripts whose letters join or reorder (Devanagari, Thai).
    int cluster = -1;
    int index = 0;  // character index in the shown text (for typewriter reveals)
    int line = 0;
    bool visible = true;

    Vec2 center() const { return position + Vec2(advance * 0.5f, (ascent - descent) * 0.5f); }
};

}  // namespace engine
