#pragma once

#include "app/Enums.h"
#include "player/Item.h"

namespace Nilo {

// One album of songs.
class SongSet : public Item {
public:
    Enums::SongSets _Set = Enums::SongSets::MelodiesOfLife;
};

}  // namespace Nilo
