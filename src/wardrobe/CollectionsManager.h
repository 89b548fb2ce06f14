#pragma once

#include <vector>

#include "app/SingletonComponent.h"
#include "player/Collection.h"
#include "wardrobe/CollectionProgress.h"

namespace Nilo {

// The storybooks whose pages the player draws and paints.
class CollectionsManager : public SingletonComponent<CollectionsManager> {
public:
    std::vector<Collection> _Books;

    // Whether any page of the first book was drawn.
    bool IsFirstCollectionStarted() const;
    // The first progress record, in the profile's order, with a page not yet Rendered; null when
    // there is none (or no profile).
    static const Collections::CollectionProgress* GetCurrentCollectionProgress();
};

}  // namespace Nilo
