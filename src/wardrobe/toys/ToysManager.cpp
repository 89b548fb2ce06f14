/*
 * Keeps a list of the catalogue toys whose ids are not in the player profile, and draws prizes
 * from it. The profile decides ownership, so draws and counts first drop entries that have become
 * owned since the list was filled. Dropping never puts a toy back: that takes the full rebuild,
 * which runs at Awake and again whenever reloadAllItems fires.
 */
#include "wardrobe/toys/ToysManager.h"

#include <algorithm>

#include "app/App.h"
#include "platform/system/Random.h"
#include "player/AccountConflictManager.h"
#include "player/PlayerProfile.h"
#include "player/Toy.h"

namespace Nilo {

namespace {

bool Owned(const Toy& toy) {
    const auto& profile = App::m_PlayerProfile;
    // Without a profile nothing counts as owned, so a rebuild then takes in the whole catalogue.
    return profile && std::ranges::find(profile->_ItemsOwned, toy.Id) != profile->_ItemsOwned.end();
}

}  // namespace

void ToysManager::Awake() {
    SetInstance(this);
    UpdateNotOwnedItemsCache();
    reloaded_ = AccountConflictManager::reloadAllItems.Subscribe([this] { UpdateNotOwnedItemsCache(); });
}

void ToysManager::UpdateNotOwnedItemsCache() {
    notOwnedItemsCache.clear();
    for (const auto& toy : _AllItems)
        if (toy && !Owned(*toy)) notOwnedItemsCache.push_back(toy);
}

void ToysManager::DropOwned() {
    std::erase_if(notOwnedItemsCache, [](const auto& toy) { return !toy || Owned(*toy); });
}

std::shared_ptr<Toy> ToysManager::GetRandomItemNotOwned() {
    DropOwned();
    if (notOwnedItemsCache.empty()) return nullptr;
    return notOwnedItemsCache[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(notOwnedItemsCache.size())))];
}

std::vector<std::shared_ptr<const Toy>> ToysManager::GetRandomItemsNotOwned(int count) {
    DropOwned();
    std::vector<std::shared_ptr<const Toy>> picked;
    const int size = static_cast<int>(notOwnedItemsCache.size());
    // A toy drawn twice is drawn again. The min keeps the loop finite: asked for 5 with 3 left, it
    // stops at 3. This relies on the cache holding each toy once.
    while (static_cast<int>(picked.size()) < std::min(count, size)) {
        std::shared_ptr<const Toy> toy =
            notOwnedItemsCache[static_cast<std::size_t>(engine::Random::Range(0, size))];
        if (std::ranges::find(picked, toy) == picked.end()) picked.push_back(std::move(toy));
    }
    return picked;
}

int ToysManager::CountItemsNotOwned() {
    DropOwned();
    return static_cast<int>(notOwnedItemsCache.size());
}

bool ToysManager::HasBoughtAnyToy() const {
    return std::ranges::any_of(_AllItems, [](const auto& toy) { return toy && Owned(*toy); });
}

void ToysManager::AddOwnedItems(const std::vector<std::shared_ptr<const Toy>>& toys) {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    for (const auto& toy : toys) {
        // Ownership is read afresh for each toy, so one listed twice in `toys` is added once.
        if (!toy || Owned(*toy)) continue;
        profile->_ItemsOwned.push_back(toy->Id);
        std::erase_if(notOwnedItemsCache,
                      [&](const auto& cached) { return cached && cached->Id == toy->Id; });
    }
}

int ToysManager::IndexOf(const Toy& toy) const {
    for (int i = 0; i < static_cast<int>(_AllItems.size()); ++i)
        if (_AllItems[i] && _AllItems[i]->Id == toy.Id) return i;
    return -1;
}

}  // namespace Nilo
