/*
 * Answers questions about storybook progress by scanning the records of the current player
 * profile, without changing them.
 */
#include "wardrobe/CollectionsManager.h"

#include "app/App.h"
#include "player/PlayerProfile.h"

namespace Nilo {

bool CollectionsManager::IsFirstCollectionStarted() const {
    const auto& profile = App::m_PlayerProfile;
    // The emptiness test must come before front() is called below.
    if (_Books.empty() || !profile) return false;
    for (const auto& record : profile->CollectionsProgress) {
        if (record.CollectionName != _Books.front().CollectionName) continue;
        for (const auto& page : record.SketchesProgress)
            if (page.State != Collections::SketchState::NotStarted) return true;
        // The first record with the book's name decides; later duplicates are not looked at.
        return false;
    }
    return false;
}

const Collections::CollectionProgress* CollectionsManager::GetCurrentCollectionProgress() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return nullptr;
    // A record without pages is passed over. The pointer returned leads into the profile's own
    // list.
    for (const auto& record : profile->CollectionsProgress)
        for (const auto& page : record.SketchesProgress)
            if (page.State != Collections::SketchState::Rendered) return &record;
    return nullptr;
}

}  // namespace Nilo
