/*
 * Answers questions about one book by scanning its stored page states on each call, so no cached
 * total can go stale. PadTo is the one function here that changes the record.
 */
#include "wardrobe/collections/CollectionProgress.h"

#include <algorithm>

namespace Nilo::Collections {

bool CollectionProgress::IsCollectionCompleted() const {
    return !SketchesProgress.empty() && RenderedCount() == static_cast<int>(SketchesProgress.size());
}

int CollectionProgress::RenderedCount() const {
    return static_cast<int>(
        std::ranges::count(SketchesProgress, SketchState::Rendered, &SketchProgress::State));
}

// Rendered, Sketched, Rendered gives the second page; two Rendered pages give null.
const SketchProgress* CollectionProgress::GetNextSketchAfterRendered() const {
    bool rendered = false;
    for (const SketchProgress& page : SketchesProgress) {
        if (page.State == SketchState::Rendered) {
            rendered = true;
            continue;
        }
        if (rendered) return &page;
    }
    if (rendered) return nullptr;
    for (const SketchProgress& page : SketchesProgress)
        if (page.State == SketchState::Sketched) return &page;
    return nullptr;
}

// Each new page takes the current size as its index: 3 pages padded to 5 gain indexes 3 and 4. A
// longer record is left alone.
void CollectionProgress::PadTo(int pages) {
    while (static_cast<int>(SketchesProgress.size()) < pages)
        SketchesProgress.push_back({static_cast<int>(SketchesProgress.size()), SketchState::NotStarted});
}

}  // namespace Nilo::Collections
