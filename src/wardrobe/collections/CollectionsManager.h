#pragma once

#include <optional>
#include <vector>

#include "app/SingletonComponent.h"
#include "player/Collection.h"
#include "wardrobe/collections/CollectionProgress.h"

namespace Nilo {

// The storybooks whose pages the player draws and paints, and the counts of finished books and
// painted pages that analytics and the prize games read.
class CollectionsManager : public SingletonComponent<CollectionsManager> {
public:
    std::vector<Collection> _Collections;  // in book order
    std::optional<int> cachedCompletedCollectionsCount;
    std::optional<int> cachedRenderedPagesCount;

    Collection* GetCollectionByName(Enums::CollectionName name);
    // The first book whose record is missing or not complete; -1 when every book is complete.
    int GetCurrentCollectionIndex() const;
    // The book after the record's; null for the last one or an unknown name.
    Collection* GetNextCollection(const Collections::CollectionProgress& record);
    // Whether any page of the first book was drawn.
    bool IsFirstCollectionStarted() const;
    // The first progress record, in the profile's order, with a page not yet Rendered; null when
    // there is none (or no profile).
    static const Collections::CollectionProgress* GetCurrentCollectionProgress();
    // The book's record in the live profile, made when missing and padded with blank pages to the
    // book's length. Null without a profile. Valid while the profile's list is unchanged.
    static Collections::CollectionProgress* GetOrAddProgress(const Collection& book);

    static int GetNumberOfCompletedCollections();
    int GetCachedNumberOfCompletedCollections();
    static int CalculateTotalRenderedPages();
    int GetTotalRenderedPages();
    // After a page is painted, and after a book is finished: the counts are read afresh.
    void UpdateCacheAfterRenderingPage();
    void OnCollectionCompleted();
};

}  // namespace Nilo
