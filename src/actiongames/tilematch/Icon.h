#pragma once

#include "platform/engine/render/Sprite.h"

namespace Nilo::BonusGames::TileMatch {

// A tile picture and the number tiles are matched by.
struct Icon {
    engine::SpriteRef img;
    int index = -1;
};

}  // namespace Nilo::BonusGames::TileMatch
