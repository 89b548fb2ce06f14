#pragma once

#include <memory>
#include <vector>

#include "app/SingletonComponent.h"
#include "player/Item.h"
#include "wardrobe/OutfitSet.h"

namespace Nilo {

// The closet's catalogue of pieces and sets, in authored order.
class OutfitsManager : public SingletonComponent<OutfitsManager> {
public:
    std::vector<std::shared_ptr<Item>> _AllItems;

    // What a set costs the player: its pieces not owned yet, each less the set discount.
    static int GetSetCost(const OutfitSet& set);
    // The price the player pays for an item: a set's cost, else its price.
    static int PriceOf(const Item& item);
    // The cheapest whole outfit (a set, or a piece of the Outfit category) the player does not own;
    // the first of equal prices; null when every one is owned.
    std::shared_ptr<Item> FindCheapestOutfitNotOwned() const;
};

}  // namespace Nilo
