#include "hub/SongsManager.h"

#include <algorithm>

namespace Nilo {

std::shared_ptr<Song> SongsManager::GetSongById(std::string_view id) const {
    auto it = std::ranges::find_if(songs, [id](const auto& song) { return song && song->Id == id; });
    return it == songs.end() ? nullptr : *it;
}

std::shared_ptr<Song> SongsManager::GetFirstSongInSet(Enums::SongSets set) const {
    auto it = std::ranges::find_if(songs, [set](const auto& song) { return song && song->_Set == set; });
    return it == songs.end() ? nullptr : *it;
}

}  // namespace Nilo
