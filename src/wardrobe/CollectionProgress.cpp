/*
 * Picks the next page in one pass, with a second pass only when nothing is Rendered.
 */
#include "wardrobe/CollectionProgress.h"

namespace Nilo::Collections {

const SketchProgress* CollectionProgress::GetNextSketchAfterRendered() const {
    bool rendered = false;
    for (const SketchProgress& page : SketchesProgress) {
        if (page.State == SketchState::Rendered) {
            rendered = true;
            continue;
        }
        // For Rendered, NotStarted, Rendered this returns the middle page.
        if (rendered) return &page;
    }
    if (rendered) return nullptr;
    for (const SketchProgress& page : SketchesProgress)
        if (page.State == SketchState::Sketched) return &page;
    return nullptr;
}

}  // namespace Nilo::Collections
