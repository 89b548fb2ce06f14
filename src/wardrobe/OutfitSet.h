#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "wardrobe/OutfitBase.h"
#include "wardrobe/OutfitPiece.h"

namespace Nilo {

// Pieces sold together. A set is never owned itself: its pieces are.
class OutfitSet : public OutfitBase {
public:
    std::vector<std::shared_ptr<OutfitPiece>> ItemsInSet;

    // Every piece is owned (true for a set of none).
    bool AllItemsOwned(const PlayerProfile& profile) const {
        return std::ranges::all_of(ItemsInSet,
                                   [&](const auto& piece) { return !piece || piece->ItemIsOwned(profile); });
    }
};

}  // namespace Nilo
