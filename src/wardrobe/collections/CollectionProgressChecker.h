#pragma once

#include <vector>

#include "wardrobe/collections/CollectionProgress.h"

namespace Nilo::Collections {

class CollectionProgressChecker {
public:
    // The list with more complete books; on a tie the one with more painted pages over all its
    // books; on a second tie the local list.
    static const std::vector<CollectionProgress>& DetermineFurtherProgress(
        const std::vector<CollectionProgress>& local, const std::vector<CollectionProgress>& remote);
};

}  // namespace Nilo::Collections
