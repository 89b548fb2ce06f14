#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "hub/music/SongsManagerTypes.h"
#include "player/Song.h"
#include "player/SongSet.h"

namespace Nilo {

// The song catalogue of the hub: every song and album in authored order, and the questions every
// screen asks of it. Which songs the player owns is the profile's; the one thing the catalogue
// changes at run time is each song's shuffle flag, which the device keeps in "songs.json".
class SongsManager : public SingletonComponent<SongsManager> {
public:
    using Feelings = SongsManagerTypes::Feelings;
    using UnlockType = SongsManagerTypes::UnlockType;
    // Composer, video page, streaming page.
    using ArtistInfo = std::tuple<std::string, std::string, std::string>;

    static const std::map<Enums::SongSets, std::string>& SongSetToID();
    static constexpr std::string_view ShuffleFileName = "songs.json";

    std::vector<std::shared_ptr<Song>> _AllItems;
    std::vector<std::shared_ptr<SongSet>> _AllSets;

    static std::string GetGuidFromSongSet(Enums::SongSets set);
    std::shared_ptr<Song> GetSongById(std::string_view id) const;
    std::shared_ptr<SongSet> GetSongSetById(std::string_view id) const;
    std::shared_ptr<SongSet> GetSongSetByEnum(Enums::SongSets set) const;
    // The profile's selected song, or null.
    std::shared_ptr<Song> GetSelectedSong() const;
    // The first song of the catalogue in the album, or null.
    std::shared_ptr<Song> GetFirstSongInSet(Enums::SongSets set) const;
    // The first song given for rating the game, or for sharing it; null when there is none.
    std::shared_ptr<Song> GetSongByReviewUsPurchaseType() const;
    std::shared_ptr<Song> GetSongByShareUsPurchaseType() const;

    // An album without songs counts as owned.
    bool AllSongsInSetOwned(Enums::SongSets set) const;
    bool AreAllSongsOwned() const;
    bool AreAllSongsOwnedInLuckyBox() const;
    // False for an id no catalogue song has.
    bool ItemIsOwnedById(std::string_view id) const;
    // The first song of the prize draw's order that is not owned yet.
    std::optional<Enums::Songs> GetFirstUnownedSongEnum() const;
    // Appends the album's songs that the profile lacks, in catalogue order; no save.
    void AddAllSongsFromSetToInventory(Enums::SongSets set) const;

    bool IsSongInShuffle() const;
    // Flips the selected song's flag; written with the other flags on focus loss and quit.
    void SetSongInShuffle();

    // Each distinct (composer, links) of the featured artists once, in catalogue order.
    std::vector<ArtistInfo> GetUniqueFeaturedArtistSongsInfo() const;

    // The flags as one line of JSON, every catalogue song in order.
    std::string ShuffleFlagsText() const;
    void SaveAllItemsToFile() const;
    // A missing file keeps the authored flags; one that is not a JSON object puts every song in
    // the shuffle; one that cannot be read at all is logged and changes nothing.
    void LoadAllItemsFromFile();
    static std::filesystem::path ShuffleFilePath();

protected:
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;
};

}  // namespace Nilo
