/*
 * Answers questions about the song catalogue by scanning its two lists in order, and keeps the
 * shuffle flags on disk. Ownership is not stored here: each ownership question goes to the current
 * profile, and without one no song counts as owned. Start reads the saved flags into the song
 * objects, SetSongInShuffle flips one in memory, and losing focus or quitting writes them all
 * back. The lists must therefore be filled before Start, or the saved flags have no songs to land
 * on.
 */
#include "hub/music/SongsManager.h"

#include <algorithm>

#include "app/App.h"
#include "app/Config.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/ItemFlagsFile.h"
#include "player/PlayerProfile.h"

namespace Nilo {

namespace {

// Skips null records before calling the predicate, so predicates may take a plain reference. When
// several records match, the first in list order wins; no match gives null.
template <class Records, class Pred>
auto FirstWhere(const Records& records, Pred pred) -> typename Records::value_type {
    auto it = std::ranges::find_if(records, [&](const auto& record) { return record && pred(*record); });
    return it == records.end() ? nullptr : *it;
}

bool Owned(const Song& song) {
    return App::m_PlayerProfile && song.ItemIsOwned(*App::m_PlayerProfile);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::map<Enums::SongSets, std::string>& SongsManager::SongSetToID() {
    static const std::map<Enums::SongSets, std::string> ids{
        {Enums::SongSets::MelodiesOfLife, "50c36b9e-8307-40ca-85d7-a800999a3064"},
        {Enums::SongSets::RadiantHorizons, "c81a5140-8a8f-4b33-a5d9-b20d0b4fcefc"},
        {Enums::SongSets::CelestialCadence, "5e474101-cce7-4926-8223-a98ab248b7eb"},
        {Enums::SongSets::MerryMoments, "06661d25-311b-494d-8c5c-f7af93f4c7c2"},
        {Enums::SongSets::BunnyBliss, "12af83de-8c40-4f29-93e1-bce8eba4ecf6"},
        {Enums::SongSets::FeaturedArtists, "c963da95-320c-433d-9d12-769c85d57967"},
    };
    return ids;
}

// A set missing from the table gives an empty string, so callers must be ready for an id that
// names no album.
std::string SongsManager::GetGuidFromSongSet(Enums::SongSets set) {
    const auto& ids = SongSetToID();
    auto it = ids.find(set);
    return it == ids.end() ? std::string() : it->second;
}

std::shared_ptr<Song> SongsManager::GetSongById(std::string_view id) const {
    return FirstWhere(_AllItems, [id](const Song& song) { return song.Id == id; });
}

std::shared_ptr<SongSet> SongsManager::GetSongSetById(std::string_view id) const {
    return FirstWhere(_AllSets, [id](const SongSet& set) { return set.Id == id; });
}

std::shared_ptr<SongSet> SongsManager::GetSongSetByEnum(Enums::SongSets set) const {
    return FirstWhere(_AllSets, [set](const SongSet& record) { return record._Set == set; });
}

// Null has two causes: there is no profile, or the profile's selected id matches no song in the
// catalogue.
std::shared_ptr<Song> SongsManager::GetSelectedSong() const {
    if (!App::m_PlayerProfile) return nullptr;
    return GetSongById(App::m_PlayerProfile->_SelectedSong);
}

std::shared_ptr<Song> SongsManager::GetFirstSongInSet(Enums::SongSets set) const {
    return FirstWhere(_AllItems, [set](const Song& song) { return song._Set == set; });
}

std::shared_ptr<Song> SongsManager::GetSongByReviewUsPurchaseType() const {
    return FirstWhere(
        _AllItems, [](const Song& song) { return song.PurchaseType == Enums::ItemPurchaseType::ReviewUs; });
}

std::shared_ptr<Song> SongsManager::GetSongByShareUsPurchaseType() const {
    return FirstWhere(
        _AllItems, [](const Song& song) { return song.PurchaseType == Enums::ItemPurchaseType::ShareGame; });
}

// Songs of other albums pass the test untouched, so they cannot spoil the answer: with two of an
// album's three songs owned it is false, whatever else the player has.
bool SongsManager::AllSongsInSetOwned(Enums::SongSets set) const {
    return std::ranges::all_of(
        _AllItems, [set](const auto& song) { return !song || song->_Set != set || Owned(*song); });
}

bool SongsManager::AreAllSongsOwned() const {
    return std::ranges::all_of(_AllItems, [](const auto& song) { return !song || Owned(*song); });
}

// Songs with another purchase type count as passed, so the answer is also true when no song comes
// from the lucky box.
bool SongsManager::AreAllSongsOwnedInLuckyBox() const {
    return std::ranges::all_of(_AllItems, [](const auto& song) {
        return !song || song->PurchaseType != Enums::ItemPurchaseType::LuckyBox || Owned(*song);
    });
}

bool SongsManager::ItemIsOwnedById(std::string_view id) const {
    auto song = GetSongById(id);
    return song && Owned(*song);
}

// Follows the configured draw order, not the catalogue's. A song listed there but absent from the
// catalogue counts as unowned and can be returned; nullopt means the whole order is owned.
std::optional<Enums::Songs> SongsManager::GetFirstUnownedSongEnum() const {
    for (Enums::Songs song : Config::Settings::GachaSongOrder)
        if (!ItemIsOwnedById(Enums::GetGuidFromSong(song))) return song;
    return std::nullopt;
}

// Const because only the profile changes, not the catalogue. The search before each append keeps
// ids from being added twice, so repeating the call adds nothing.
void SongsManager::AddAllSongsFromSetToInventory(Enums::SongSets set) const {
    if (!App::m_PlayerProfile) return;
    auto& owned = App::m_PlayerProfile->_SongsOwned;
    for (const auto& song : _AllItems)
        if (song && song->_Set == set && std::ranges::find(owned, song->Id) == owned.end())
            owned.push_back(song->Id);
}

bool SongsManager::IsSongInShuffle() const {
    auto song = GetSelectedSong();
    return song && song->CanShuffle;
}

// Changes the shared Song object itself, so other holders of that song see the new flag at once.
// Without a selected song nothing happens.
void SongsManager::SetSongInShuffle() {
    if (auto song = GetSelectedSong()) song->CanShuffle = !song->CanShuffle;
}

std::vector<SongsManager::ArtistInfo> SongsManager::GetUniqueFeaturedArtistSongsInfo() const {
    std::vector<ArtistInfo> artists;
    for (const auto& song : _AllItems) {
        if (!song || !song->Producer()) continue;
        ArtistInfo info{song->_ProducerName, song->_YoutubeURL, song->_SpotifyURL};
        // The whole triple is compared, not just the name: a composer whose two songs carry
        // different video links appears twice. The linear search keeps catalogue order, which a
        // sorted set would lose.
        if (std::ranges::find(artists, info) == artists.end()) artists.push_back(std::move(info));
    }
    return artists;
}

std::string SongsManager::ShuffleFlagsText() const {
    engine::JsonValue flags = engine::JsonValue::object();
    // Each song becomes an entry such as "some-id": {"CanShuffle": false}; LoadAllItemsFromFile
    // looks flags up by the same id and key, so the two must change together.
    for (const auto& song : _AllItems)
        if (song) flags[song->Id] = engine::JsonValue{{"CanShuffle", song->CanShuffle}};
    return engine::Json::Dump(flags);
}

std::filesystem::path SongsManager::ShuffleFilePath() {
    return engine::Folders::PersistentDataPath() / ShuffleFileName;
}

void SongsManager::SaveAllItemsToFile() const {
    // Without configured folders there is no path to write to, so saving is skipped quietly;
    // loading does the same.
    if (!engine::Folders::IsConfigured()) return;
    ItemFlagsFile::Save(ShuffleFilePath(), ShuffleFlagsText(), "Songs");
}

void SongsManager::LoadAllItemsFromFile() {
    if (!engine::Folders::IsConfigured()) return;
    const auto file = ItemFlagsFile::Load(ShuffleFilePath(), "Songs");
    switch (file.state) {
        case ItemFlagsFile::State::Missing:
            return;
        case ItemFlagsFile::State::Unreadable:
            engine::Log::Error("Songs: the shuffle flags stay as they are");
            return;
        // A missing file has already returned above with the flags untouched; here there was a
        // file, but its content is not an object.
        case ItemFlagsFile::State::NotObject:
            engine::Log::Info("File not found.");
            for (const auto& song : _AllItems)
                if (song) song->CanShuffle = true;
            return;
        case ItemFlagsFile::State::Read:
            break;
    }
    // A song without a readable flag in the file keeps its present value, so songs added to the
    // catalogue later start with their authored flag. Ids in the file that match no song are
    // ignored.
    for (const auto& song : _AllItems)
        if (song)
            if (auto flag = ItemFlagsFile::Flag(file.flags, song->Id, "CanShuffle")) song->CanShuffle = *flag;
}

void SongsManager::Start() {
    LoadAllItemsFromFile();
}

void SongsManager::OnApplicationFocus(bool focus) {
    // Mobile systems may end an app in the background without a quit call, so the flags are
    // written as soon as focus goes.
    if (!focus) SaveAllItemsToFile();
}

void SongsManager::OnApplicationQuit() {
    SaveAllItemsToFile();
}

}  // namespace Nilo
