/*
 * Chooses between two saved progress lists by comparing whole-list totals, not book by book. The
 * result refers to one of the arguments, so that list must outlive its use.
 */
#include "wardrobe/collections/CollectionProgressChecker.h"

#include <algorithm>

namespace Nilo::Collections {

namespace {

long Completed(const std::vector<CollectionProgress>& list) {
    return std::ranges::count_if(list, &CollectionProgress::IsCollectionCompleted);
}

long Rendered(const std::vector<CollectionProgress>& list) {
    long n = 0;
    for (const auto& collection : list) n += collection.RenderedCount();
    return n;
}

}  // namespace

const std::vector<CollectionProgress>& CollectionProgressChecker::DetermineFurtherProgress(
    const std::vector<CollectionProgress>& local, const std::vector<CollectionProgress>& remote) {
    const long localDone = Completed(local);
    const long remoteDone = Completed(remote);
    // Complete books outrank pages: 2 books with 10 painted pages beat 1 book with 15.
    if (localDone != remoteDone) return remoteDone > localDone ? remote : local;
    return Rendered(remote) > Rendered(local) ? remote : local;
}

}  // namespace Nilo::Collections
