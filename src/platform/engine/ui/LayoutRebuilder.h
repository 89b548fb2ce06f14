#pragma once

#include "platform/engine/ui/RectTransform.h"

namespace engine {

// Layout runs in the layout phase, for dirty subtrees only: widths first (sizes asked children
// first, then set parents first), then heights, so a text's height can follow its new width.
class LayoutRebuilder {
public:
    // Marks the outermost layout group above `rect` (or `rect` itself when it lays itself out) for
    // the next layout pass.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out `rect`'s subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    static void Rebuild(RectTransform& root);
};

}  // namespace engine
