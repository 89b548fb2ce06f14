/*
 * Looks songs up by scanning the catalogue from the front, so the first match in authored order
 * wins and a failed search gives null.
 */
#include "hub/SongsManager.h"

#include <algorithm>

namespace Nilo {

std::shared_ptr<Song> SongsManager::GetSongById(std::string_view id) const {
    // The null test comes first because the list may hold empty entries, which are passed over.
    auto it = std::ranges::find_if(songs, [id](const auto& song) { return song && song->Id == id; });
    return it == songs.end() ? nullptr : *it;
}

std::shared_ptr<Song> SongsManager::GetFirstSongInSet(Enums::SongSets set) const {
    auto it = std::ranges::find_if(songs, [set](const auto& song) { return song && song->_Set == set; });
    return it == songs.end() ? nullptr : *it;
}

namespace {

// Shared search behind the two purchase-type lookups below; like the others, it skips null
// entries.
std::shared_ptr<Song> FirstOfPurchaseType(const std::vector<std::shared_ptr<Song>>& songs,
                                          Enums::ItemPurchaseType type) {
    auto it =
        std::ranges::find_if(songs, [type](const auto& song) { return song && song->PurchaseType == type; });
    return it == songs.end() ? nullptr : *it;
}

}  // namespace

std::shared_ptr<Song> SongsManager::GetSongByReviewUsPurchaseType() const {
    return FirstOfPurchaseType(songs, Enums::ItemPurchaseType::ReviewUs);
}

std::shared_ptr<Song> SongsManager::GetSongByShareUsPurchaseType() const {
    return FirstOfPurchaseType(songs, Enums::ItemPurchaseType::ShareGame);
}

}  // namespace Nilo
