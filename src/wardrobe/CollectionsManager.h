#pragma once

#include <vector>

#include "app/SingletonComponent.h"
#include "player/Collection.h"

namespace Nilo {

// The storybooks whose pages the player draws and paints.
class CollectionsManager : public SingletonComponent<CollectionsManager> {
public:
    std::vector<Collection> _Books;

    // Whether any page of the first book was drawn.
    bool IsFirstCollectionStarted() const;
};

}  // namespace Nilo
