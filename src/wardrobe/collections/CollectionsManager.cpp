/*
 * Answers questions about the list of books and the player's progress through them, matching book
 * to record by CollectionName. Records live in the player profile, which may be absent; each
 * method that reads it checks for that first. Two totals are cached on first use and stay until a
 * page or book is reported finished, so the record must be changed before that report is made.
 */
#include "wardrobe/collections/CollectionsManager.h"

#include <algorithm>

#include "app/App.h"
#include "player/PlayerProfile.h"
#include "player/ProfileFunctions.h"
#include "services/PushTagEvents.h"

namespace Nilo {

using Collections::CollectionProgress;
using Collections::SketchState;

Collection* CollectionsManager::GetCollectionByName(Enums::CollectionName name) {
    // The result points into the list itself and holds only while the list is left unchanged.
    auto found = std::ranges::find(_Collections, name, &Collection::CollectionName);
    return found == _Collections.end() ? nullptr : &*found;
}

int CollectionsManager::GetCurrentCollectionIndex() const {
    const auto& profile = App::m_PlayerProfile;
    for (int i = 0; i < static_cast<int>(_Collections.size()); ++i) {
        const CollectionProgress* record =
            profile ? ProfileFunctions::GetCollectionProgressByName(*profile, _Collections[i].CollectionName)
                    : nullptr;
        // A book without a record counts as unfinished. With books 0 and 1 complete and no record
        // for book 2, the answer is 2; without a profile it is 0, and -1 means no unfinished book,
        // or no books.
        if (!record || !record->IsCollectionCompleted()) return i;
    }
    return -1;
}

Collection* CollectionsManager::GetNextCollection(const CollectionProgress& record) {
    auto found = std::ranges::find(_Collections, record.CollectionName, &Collection::CollectionName);
    // An unknown book and the last book both give null.
    if (found == _Collections.end() || std::next(found) == _Collections.end()) return nullptr;
    return &*std::next(found);
}

bool CollectionsManager::IsFirstCollectionStarted() const {
    const auto& profile = App::m_PlayerProfile;
    if (_Collections.empty() || !profile) return false;
    const CollectionProgress* record =
        ProfileFunctions::GetCollectionProgressByName(*profile, _Collections.front().CollectionName);
    return record && std::ranges::any_of(record->SketchesProgress, [](const auto& page) {
               return page.State != SketchState::NotStarted;
           });
}

const CollectionProgress* CollectionsManager::GetCurrentCollectionProgress() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return nullptr;
    // Goes by the order of the records, not of the books, and passes over books that have no
    // record yet.
    for (const auto& record : profile->CollectionsProgress)
        for (const auto& page : record.SketchesProgress)
            if (page.State != SketchState::Rendered) return &record;
    return nullptr;
}

CollectionProgress* CollectionsManager::GetOrAddProgress(const Collection& book) {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return nullptr;
    CollectionProgress* record = ProfileFunctions::GetCollectionProgressByName(*profile, book.CollectionName);
    // Adding a record can move the others if the container is a vector, so don't keep earlier
    // record pointers across this call.
    if (!record) record = &profile->CollectionsProgress.emplace_back(book.CollectionName);
    // Done for existing records too, using the book's present page count.
    record->PadTo(static_cast<int>(book.Sketches.size()));
    return record;
}

int CollectionsManager::GetNumberOfCompletedCollections() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return 0;
    return static_cast<int>(
        std::ranges::count_if(profile->CollectionsProgress, &CollectionProgress::IsCollectionCompleted));
}

int CollectionsManager::GetCachedNumberOfCompletedCollections() {
    // An empty cache differs from a cached 0, so a zero total is not counted again.
    if (!cachedCompletedCollectionsCount) cachedCompletedCollectionsCount = GetNumberOfCompletedCollections();
    return *cachedCompletedCollectionsCount;
}

int CollectionsManager::CalculateTotalRenderedPages() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return 0;
    int pages = 0;
    for (const auto& record : profile->CollectionsProgress) pages += record.RenderedCount();
    return pages;
}

int CollectionsManager::GetTotalRenderedPages() {
    if (!cachedRenderedPagesCount) cachedRenderedPagesCount = CalculateTotalRenderedPages();
    return *cachedRenderedPagesCount;
}

void CollectionsManager::UpdateCacheAfterRenderingPage() {
    // Cleared first, so that the total logged next is recounted and includes the new page.
    cachedRenderedPagesCount.reset();
    Services::Analytics::PushTagEvents::LogEvent("collection_pages_completed", GetTotalRenderedPages());
}

void CollectionsManager::OnCollectionCompleted() {
    // The same order as for pages: clear, then recount through the getter, which also refills the
    // cache.
    cachedCompletedCollectionsCount.reset();
    Services::Analytics::PushTagEvents::LogEvent("collections_completed",
                                                 GetCachedNumberOfCompletedCollections());
}

}  // namespace Nilo
