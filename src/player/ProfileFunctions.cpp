#include "player/ProfileFunctions.h"

#include <algorithm>

#include "player/PlayerProfile.h"

namespace Nilo {

bool ProfileFunctions::IsLocalNewer(const PlayerProfile& live, const PlayerProfile& other) {
    // The minimum date is the never-saved mark, and it is earlier than any real save.
    return live.SavedTimestamp > other.SavedTimestamp;
}

Collections::CollectionProgress* ProfileFunctions::GetCollectionProgressByName(PlayerProfile& live,
                                                                               Enums::CollectionName name) {
    auto found =
        std::ranges::find(live.CollectionsProgress, name, &Collections::CollectionProgress::CollectionName);
    return found == live.CollectionsProgress.end() ? nullptr : &*found;
}

}  // namespace Nilo
