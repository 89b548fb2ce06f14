#pragma once

#include "wardrobe/CollectionProgress.h"

namespace Nilo {

// The questions other screens ask of the player's storybook collections.
class CollectionsManager {
public:
    // The first progress record, in the profile's order, with a page not yet Rendered; null when
    // there is none (or no profile).
    static const Collections::CollectionProgress* GetCurrentCollectionProgress();
    // The first collection has a record with a page begun.
    static bool IsFirstCollectionStarted();
};

}  // namespace Nilo
