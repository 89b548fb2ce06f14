#pragma once

#include <memory>
#include <vector>

#include "wardrobe/OutfitBase.h"
#include "wardrobe/OutfitPiece.h"

namespace Nilo {

// Pieces sold together. A set is never owned itself: its pieces are.
class OutfitSet : public OutfitBase {
public:
    std::vector<std::shared_ptr<OutfitPiece>> ItemsInSet;
};

}  // namespace Nilo
