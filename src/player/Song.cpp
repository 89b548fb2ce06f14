/*
 * Decides whether a song is owned by looking up its Id in the profile's owned songs.
 */
#include "player/Song.h"

#include <algorithm>

#include "player/PlayerProfile.h"

namespace Nilo {

bool Song::ItemIsOwned(const PlayerProfile& profile) const {
    return std::ranges::find(profile._SongsOwned, Id) != profile._SongsOwned.end();
}

}  // namespace Nilo
