#include "wardrobe/OutfitsManager.h"

#include <algorithm>

#include "app/App.h"
#include "player/PlayerProfile.h"
#include "services/RemoteConfigValues.h"
#include "wardrobe/OutfitPiece.h"

namespace Nilo {

int OutfitsManager::GetSetCost(const OutfitSet& set) {
    const auto& profile = App::m_PlayerProfile;
    const float share = static_cast<float>(RemoteConfigValues.ClosetSetDiscountPercent) / -100.0f;
    int sum = 0;
    for (const auto& piece : set.ItemsInSet) {
        if (!piece) continue;
        if (profile && std::ranges::find(profile->_ItemsOwned, piece->Id) != profile->_ItemsOwned.end())
            continue;
        const float price = static_cast<float>(piece->Price);
        sum += static_cast<int>(price + share * price);
    }
    return sum;
}

int OutfitsManager::PriceOf(const Item& item) {
    if (auto* set = dynamic_cast<const OutfitSet*>(&item)) return GetSetCost(*set);
    return item.Price;
}

std::shared_ptr<Item> OutfitsManager::FindCheapestOutfitNotOwned() const {
    const auto& profile = App::m_PlayerProfile;
    std::shared_ptr<Item> held;
    for (const auto& item : _AllItems) {
        if (!item) continue;
        if (auto* piece = dynamic_cast<const OutfitPiece*>(item.get());
            piece && piece->Category != Enums::OutfitCategory::Outfit)
            continue;
        if (profile && item->ItemIsOwned(*profile)) continue;
        if (!held || PriceOf(*item) < PriceOf(*held)) held = item;
    }
    return held;
}

}  // namespace Nilo
