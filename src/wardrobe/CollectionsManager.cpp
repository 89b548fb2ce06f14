#include "wardrobe/CollectionsManager.h"

#include <algorithm>

#include "app/App.h"
#include "player/PlayerProfile.h"

namespace Nilo {

using Collections::SketchState;

const Collections::CollectionProgress* CollectionsManager::GetCurrentCollectionProgress() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return nullptr;
    for (const auto& record : profile->CollectionsProgress)
        if (std::ranges::any_of(record.SketchesProgress,
                                [](const auto& page) { return page.State != SketchState::Rendered; }))
            return &record;
    return nullptr;
}

bool CollectionsManager::IsFirstCollectionStarted() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return false;
    for (const auto& record : profile->CollectionsProgress)
        if (record.CollectionName == Enums::CollectionName::Collection1)
            return std::ranges::any_of(record.SketchesProgress, [](const auto& page) {
                return page.State != SketchState::NotStarted;
            });
    return false;
}

}  // namespace Nilo
