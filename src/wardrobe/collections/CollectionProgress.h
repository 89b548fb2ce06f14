#pragma once

#include <vector>

#include "app/Enums.h"
#include "wardrobe/collections/SketchProgress.h"

namespace Nilo::Collections {

// How far the player has drawn and painted one storybook collection.
struct CollectionProgress {
    explicit CollectionProgress(Enums::CollectionName name) : CollectionName(name) {}

    Enums::CollectionName CollectionName;
    std::vector<SketchProgress> SketchesProgress;  // in page order as stored

    // It has pages and every one is painted.
    bool IsCollectionCompleted() const;
    int RenderedCount() const;
    // Past the first Rendered page, the first page after it that is not Rendered; with no page
    // Rendered, the first Sketched page; else none.
    const SketchProgress* GetNextSketchAfterRendered() const;
    // Appends blank pages until the record has `pages` of them, so a record saved before its
    // book grew (or cut short) is never read past its end.
    void PadTo(int pages);

    bool operator==(const CollectionProgress&) const = default;
};

}  // namespace Nilo::Collections
