#pragma once

#include <string>

#include "app/Enums.h"
#include "player/Item.h"

namespace Nilo {

// One track of the studio.
class Song : public Item {
public:
    std::string Clip;  // audio asset path
    Enums::SongSets _Set = Enums::SongSets::MelodiesOfLife;
    bool CanShuffle = true;  // in the music rotation; the player toggles it

    // Songs are owned through the profile's owned songs.
    bool ItemIsOwned(const PlayerProfile& profile) const override;
};

}  // namespace Nilo
