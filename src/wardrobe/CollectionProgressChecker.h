#pragma once

#include <vector>

#include "wardrobe/CollectionProgress.h"

namespace Nilo::Collections {

class CollectionProgressChecker {
public:
    // The list with more completed collections (a collection is complete when it has pages and
    // all are rendered); on a tie the remote list only when it has strictly more sketched pages.
    static const std::vector<CollectionProgress>& DetermineFurtherProgress(
        const std::vector<CollectionProgress>& local, const std::vector<CollectionProgress>& remote);
};

}  // namespace Nilo::Collections
