#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "player/Song.h"
#include "player/SongSet.h"

namespace Nilo {

// The song catalogue of the hub: every song and album, in authored order.
class SongsManager : public SingletonComponent<SongsManager> {
public:
    std::vector<std::shared_ptr<Song>> songs;
    std::vector<std::shared_ptr<SongSet>> songSets;

    // The song with this record id, or null.
    std::shared_ptr<Song> GetSongById(std::string_view id) const;
    // The first song of the catalogue in the album, or null.
    std::shared_ptr<Song> GetFirstSongInSet(Enums::SongSets set) const;
    // The first song given for rating the game, or for sharing it; null when there is none.
    std::shared_ptr<Song> GetSongByReviewUsPurchaseType() const;
    std::shared_ptr<Song> GetSongByShareUsPurchaseType() const;
};

}  // namespace Nilo
