#pragma once

#include "app/Enums.h"
#include "wardrobe/collections/CollectionProgress.h"

namespace Nilo {

class PlayerProfile;

// Questions asked of the live profile, which the caller hands in.
class ProfileFunctions {
public:
    // True when the live profile was saved later than the other one (one never saved counts as
    // the oldest).
    static bool IsLocalNewer(const PlayerProfile& live, const PlayerProfile& other);
    // The first progress record of the collection, or null. Valid while the list is unchanged.
    static Collections::CollectionProgress* GetCollectionProgressByName(PlayerProfile& live,
                                                                        Enums::CollectionName name);
};

}  // namespace Nilo
