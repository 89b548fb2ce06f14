#pragma once

#include "player/Item.h"

namespace Nilo {

// A closet entry: a piece or a set.
class OutfitBase : public Item {
public:
    bool Visible = true;  // a hidden entry's closet cell stays hidden
};

}  // namespace Nilo
