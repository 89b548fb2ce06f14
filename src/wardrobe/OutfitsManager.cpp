/*
 * Prices the closet's items, finds the cheapest ones the player still lacks and keeps the flag
 * that marks an item as new. Ownership is asked of the current player profile on each call, so no
 * result is cached; while there is no profile, everything counts as not owned. Start indexes the
 * pieces by skin and then reads the flags, and they are written back when the application loses
 * focus or quits.
 */
#include "wardrobe/OutfitsManager.h"

#include <algorithm>

#include "app/App.h"
#include "platform/system/Folders.h"
#include "platform/system/Json.h"
#include "player/ItemFlagsFile.h"
#include "player/PlayerProfile.h"
#include "services/RemoteConfigValues.h"

namespace Nilo {

namespace {
constexpr std::string_view kNewFlag = "IsNew";
constexpr std::string_view kWhat = "Closet";

bool Owned(const Item& item) {
    return App::m_PlayerProfile && item.ItemIsOwned(*App::m_PlayerProfile);
}
}  // namespace

int OutfitsManager::GetSetCost(const OutfitSet& set) {
    // In single-precision floats and truncated, so a price keeps the cost the player was shown.
    const float share = static_cast<float>(RemoteConfigValues.ClosetSetDiscountPercent) / -100.0f;
    int sum = 0;
    for (const auto& piece : set.ItemsInSet) {
        // Owned pieces add nothing, so the cost falls as the player collects the set and is 0 once
        // every piece is owned.
        if (!piece || Owned(*piece)) continue;
        const float price = static_cast<float>(piece->Price);
        // The share is negative, so adding it takes the discount off: at 15 percent a price of 99
        // becomes 84.15 and counts as 84. Each piece is truncated before it is added; two pieces
        // of 33 at 10 percent cost 29 + 29 = 58, not 59.
        sum += static_cast<int>(price + share * price);
    }
    return sum;
}

int OutfitsManager::PriceOf(const Item& item) {
    if (auto* set = dynamic_cast<const OutfitSet*>(&item)) return GetSetCost(*set);
    return item.Price;
}

std::shared_ptr<Item> OutfitsManager::FindCheapestOutfitNotOwned() const {
    std::shared_ptr<Item> held;
    for (const auto& item : _AllItems) {
        if (!item) continue;
        // The category test applies to pieces only; an entry that is no piece, such as a set, goes
        // straight on to the ownership test.
        if (auto* piece = dynamic_cast<const OutfitPiece*>(item.get());
            piece && piece->Category != Enums::OutfitCategory::Outfit)
            continue;
        if (Owned(*item)) continue;
        if (!held || PriceOf(*item) < PriceOf(*held)) held = item;
    }
    return held;
}

std::shared_ptr<Item> OutfitsManager::FindCheapestNotOwnedItem() const {
    std::shared_ptr<Item> held;
    for (const auto& item : _AllItems)
        if (item && !Owned(*item) && (!held || item->Price < held->Price)) held = item;
    return held;
}

int OutfitsManager::CountOwnedOutfits() const {
    return static_cast<int>(std::ranges::count_if(_AllItems, [](const std::shared_ptr<Item>& item) {
        return item && dynamic_cast<const OutfitPiece*>(item.get()) && Owned(*item);
    }));
}

std::shared_ptr<OutfitPiece> OutfitsManager::GetActiveOutfitPieceBySkin(std::string_view skin) const {
    auto it = activeOutfitPiecesBySkin.find(skin);
    return it == activeOutfitPiecesBySkin.end() ? nullptr : it->second;
}

void OutfitsManager::IndexSkins() {
    // Emptied first, so that a rebuild keeps no skin whose piece has left _AllItems.
    activeOutfitPiecesBySkin.clear();
    for (const auto& item : _AllItems)
        if (auto piece = std::dynamic_pointer_cast<OutfitPiece>(item))
            activeOutfitPiecesBySkin[piece->Skin] = piece;
}

std::filesystem::path OutfitsManager::ItemsFilePath() {
    return engine::Folders::PersistentDataPath() / ItemsFileName;
}

std::string OutfitsManager::NewFlagsText() const {
    engine::JsonValue flags = engine::JsonValue::object();
    // One object per item id, for example {"hat":{"IsNew":true}}.
    for (const auto& item : _AllItems)
        if (item) flags[item->Id] = engine::JsonValue{{kNewFlag, item->IsNew}};
    return engine::Json::Dump(flags);
}

void OutfitsManager::LoadAllItemsFromFile() {
    if (!engine::Folders::IsConfigured()) return;
    const auto file = ItemFlagsFile::Load(ItemsFilePath(), kWhat);
    switch (file.state) {
        case ItemFlagsFile::State::Missing:
        case ItemFlagsFile::State::Unreadable:
            for (const auto& item : _AllItems)
                if (item) item->IsNew = true;
            return;
        // The file was read but its top level is no object: the items keep the flags they have.
        case ItemFlagsFile::State::NotObject:
            return;
        case ItemFlagsFile::State::Read:
            break;
    }
    for (const auto& item : _AllItems)
        if (item)
            if (auto flag = ItemFlagsFile::Flag(file.flags, item->Id, kNewFlag)) item->IsNew = *flag;
}

void OutfitsManager::SaveAllItemsToFile() const {
    if (!engine::Folders::IsConfigured()) return;
    ItemFlagsFile::Save(ItemsFilePath(), NewFlagsText(), kWhat);
}

void OutfitsManager::Start() {
    IndexSkins();
    LoadAllItemsFromFile();
}

void OutfitsManager::OnApplicationFocus(bool focus) {
    if (!focus) SaveAllItemsToFile();
}

void OutfitsManager::OnApplicationQuit() {
    SaveAllItemsToFile();
}

}  // namespace Nilo
