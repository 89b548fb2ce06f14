#pragma once

#include <string>

#include "app/Enums.h"
#include "hub/music/SongsManagerTypes.h"
#include "platform/engine/Math.h"
#include "player/Item.h"

namespace Nilo {

// One album of songs.
class SongSet : public Item {
public:
    Enums::SongSets _Set = Enums::SongSets::MelodiesOfLife;
    std::string Category;  // localization key of the album's kind
    SongsManagerTypes::UnlockType UnlockType = SongsManagerTypes::UnlockType::None;
    engine::Color CategoryColor = engine::Color::white();
};

}  // namespace Nilo
