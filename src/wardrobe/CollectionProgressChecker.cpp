/*
 * Chooses between two saves of the same progress by counting, first finished collections and then
 * sketched pages.
 */
#include "wardrobe/CollectionProgressChecker.h"

#include <algorithm>

namespace Nilo::Collections {

namespace {

long Completed(const std::vector<CollectionProgress>& list) {
    return std::ranges::count_if(list, [](const CollectionProgress& collection) {
        const auto& pages = collection.SketchesProgress;
        // all_of is true for an empty range, so a collection without pages has to be ruled out
        // first.
        return !pages.empty() && std::ranges::all_of(pages, [](const SketchProgress& page) {
            return page.State == SketchState::Rendered;
        });
    });
}

long Sketched(const std::vector<CollectionProgress>& list) {
    long n = 0;
    for (const auto& collection : list)
        n += std::ranges::count(collection.SketchesProgress, SketchState::Sketched, &SketchProgress::State);
    return n;
}

}  // namespace

// The result refers to one of the arguments and lives only as long as that list.
const std::vector<CollectionProgress>& CollectionProgressChecker::DetermineFurtherProgress(
    const std::vector<CollectionProgress>& local, const std::vector<CollectionProgress>& remote) {
    const long localDone = Completed(local);
    const long remoteDone = Completed(remote);
    if (localDone != remoteDone) return remoteDone > localDone ? remote : local;
    // Equal counts, such as 3 and 3, keep the local list.
    return Sketched(remote) > Sketched(local) ? remote : local;
}

}  // namespace Nilo::Collections
