#pragma once

#include <vector>

#include "app/Enums.h"
#include "wardrobe/SketchProgress.h"

namespace Nilo::Collections {

// How far the player has drawn and painted one storybook collection.
struct CollectionProgress {
    explicit CollectionProgress(Enums::CollectionName name) : CollectionName(name) {}

    Enums::CollectionName CollectionName;
    std::vector<SketchProgress> SketchesProgress;  // in page order as stored

    // Past the first Rendered page, the first page after it that is not Rendered; with no page
    // Rendered, the first Sketched page; else none.
    const SketchProgress* GetNextSketchAfterRendered() const;

    bool operator==(const CollectionProgress&) const = default;
};

}  // namespace Nilo::Collections
