/*
 * Answers ownership by a linear search of the profile's owned ids.
 */
#include "player/Item.h"

#include <algorithm>

#include "player/PlayerProfile.h"

namespace Nilo {

bool Item::ItemIsOwned(const PlayerProfile& profile) const {
    return std::ranges::find(profile._ItemsOwned, Id) != profile._ItemsOwned.end();
}

}  // namespace Nilo
