// The song catalogue: its queries and the shuffle flags the device keeps in songs.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Config.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/ClipFile.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "player/ContentCatalogue.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"

namespace {

using Nilo::Song;
using Nilo::SongsManager;
using Set = Nilo::Enums::SongSets;
using Type = Nilo::Enums::ItemPurchaseType;

// Runs the song manager on small hand-made catalogues and checks its queries, its changes to the
// owned songs and the way of the shuffle flags through the file; the last suite reads the shipped
// content instead. A row names only what differs from a free everyday song that is in the shuffle,
// and Catalogue turns the rows into the manager's list. Ownership and selection come from the
// profile in App::m_PlayerProfile, which the fixture sets up before any query. Flags and Write
// reach the flags and the file past the manager, so its loading and saving are checked from
// outside.
struct SongSpec {
    std::string id;
    Set set = Set::MelodiesOfLife;
    Type type = Type::Free;
    bool shuffle = true;
    std::string producer, youtube, spotify;
};

class SongsManagerTest : public testing_support::EngineTest {
protected:
    SongsManagerTest() {
        // The profile is global, so each test puts in its own and no ownership or selection is
        // left from the test before.
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        // Starts from no songs at all, whatever a new profile holds, so that the ownership checks
        // depend only on what the test adds.
        profile()._SongsOwned.clear();
        engine::GameObject* go = engine::GameObject::Create("SongsManager");
        // Switched off before the component is added, so the manager does not start by itself; the
        // tests call it directly, and the focus test switches it on.
        go->SetActive(false);
        songs = go->AddComponent<SongsManager>();
    }

    Nilo::PlayerProfile& profile() { return *Nilo::App::m_PlayerProfile; }

    // Replaces the whole list with new records in the order of the rows. Calling it again drops
    // flags changed earlier, which lets a test stand in for a new start of the game.
    void Catalogue(const std::vector<SongSpec>& specs) {
        songs->_AllItems.clear();
        for (const auto& spec : specs) {
            auto song = std::make_shared<Song>();
            song->Id = spec.id;
            song->_Set = spec.set;
            song->PurchaseType = spec.type;
            song->CanShuffle = spec.shuffle;
            song->_ProducerName = spec.producer;
            song->_YoutubeURL = spec.youtube;
            song->_SpotifyURL = spec.spotify;
            songs->_AllItems.push_back(std::move(song));
        }
    }
    std::vector<bool> Flags() const {
        std::vector<bool> flags;
        for (const auto& song : songs->_AllItems) flags.push_back(song->CanShuffle);
        return flags;
    }
    static std::filesystem::path File() { return SongsManager::ShuffleFilePath(); }
    // Binary mode keeps the bytes as given, which the garbage row needs. The stream is a
    // temporary, so the file is closed by the end of the statement and can be loaded at once.
    static void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

    engine::Ref<SongsManager> songs;
};

TEST_F(SongsManagerTest, TheFlagsFileIsOneCompactLineInCatalogueOrder) {
    // The ids are out of alphabetical order on purpose: b, a, c in the file proves that the
    // catalogue sets the order and not a sorted map.
    Catalogue({{"b"}, {"a", Set::BunnyBliss, Type::Free, false}, {"c"}});
    songs->SaveAllItemsToFile();
    // A missing file reads as an empty string here and so fails as a plain mismatch.
    EXPECT_EQ(engine::Files::ReadAll(File()).value_or(""),
              R"({"b":{"CanShuffle":true},"a":{"CanShuffle":false},"c":{"CanShuffle":true}})");
}

// An absent file and an empty one are different cases: without a file the authored flags stay,
// while an empty file puts every song in the shuffle. The optional keeps the two apart.
struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    std::vector<bool> expected;       // for songs a, b, c authored true, false, true
    const char* logged;               // a line the read leaves, or empty
};

class ShuffleFileLoadTest : public SongsManagerTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(ShuffleFileLoadTest, ReadsWhatItCanAndKeepsTheRest) {
    const LoadCase& c = GetParam();
    // Song b is authored out of the shuffle so that a kept flag (false) can be told from one that
    // was reset (true).
    Catalogue({{"a"}, {"b", Set::MelodiesOfLife, Type::Free, false}, {"c"}});
    if (c.file) Write(*c.file);
    songs->LoadAllItemsFromFile();
    EXPECT_EQ(Flags(), c.expected);
    // An empty string means that no line is looked for; the pointer is dereferenced, so a row must
    // not give null.
    if (*c.logged) EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
}

// Three outcomes are covered: flags kept, all flags set, and flags taken entry by entry. In the
// row with only song a in the file, a turns false while b and c keep false and true. The lambda
// makes the row name part of the test name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Files, ShuffleFileLoadTest,
    testing::Values(
        LoadCase{"NoFileKeepsTheAuthoredFlags", std::nullopt, {true, false, true}, ""},
        LoadCase{"AnEmptyFilePutsEverySongInTheShuffle", "", {true, true, true}, "File not found."},
        LoadCase{"AnArrayIsNoObjectEither", "[1,2]", {true, true, true}, "File not found."},
        LoadCase{"OneFlagOff",
                 R"({"a":{"CanShuffle":false},"b":{"CanShuffle":true},"c":{"CanShuffle":true}})",
                 {false, true, true},
                 ""},
        LoadCase{
            "ASongNewerThanTheFileKeepsItsFlag", R"({"a":{"CanShuffle":false}})", {false, false, true}, ""},
        LoadCase{
            "AnEntryWithoutAFlagIsSkipped", R"({"a":{},"c":{"CanShuffle":"no"}})", {true, false, true}, ""},
        LoadCase{"ACutFileIsLoggedAndChangesNothing",
                 R"({"a":{"CanShuffle":fal)",
                 {true, false, true},
                 "not readable JSON"},
        LoadCase{"GarbageIsLoggedAndChangesNothing",
                 "\x1f\x8b\x08 zzz",
                 {true, false, true},
                 "not readable JSON"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SongsManagerTest, FocusLossAndQuitWriteTheFlagsThatTheNextStartReads) {
    Catalogue({{"a"}, {"b"}});
    // The manager has to be active to hear of the focus loss below.
    songs->gameObject()->SetActive(true);
    // The shuffle calls take no id: they act on the song selected in the profile.
    profile()._SelectedSong = "b";
    songs->SetSongInShuffle();
    EXPECT_FALSE(songs->IsSongInShuffle());
    EXPECT_FALSE(std::filesystem::exists(File())) << "toggling writes nothing at once";
    host().Focus(false);
    EXPECT_EQ(engine::Files::ReadAll(File()).value_or(""),
              R"({"a":{"CanShuffle":true},"b":{"CanShuffle":false}})");

    // New records start with both flags on, so a false for b can have come only from the file.
    Catalogue({{"a"}, {"b"}});
    songs->LoadAllItemsFromFile();
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false}));
    // With an id that no song has, the toggle changes nothing and the query answers false.
    profile()._SelectedSong = "nowhere";
    songs->SetSongInShuffle();  // nothing to flip
    EXPECT_FALSE(songs->IsSongInShuffle());
}

TEST_F(SongsManagerTest, QueriesWalkTheCatalogueInOrder) {
    // The songs of the sets are mixed, so the queries have to pick by set or purchase type. The
    // featured songs f1 and f2 share composer and links, f3 has another link, and the two lucky
    // box songs lie far apart.
    Catalogue({{"m1"},
               {"r1", Set::RadiantHorizons, Type::LuckyBox},
               {"f1", Set::FeaturedArtists, Type::ReviewUs, true, "Ann", "https://example.com/a", ""},
               {"f2", Set::FeaturedArtists, Type::ShareGame, true, "Ann", "https://example.com/a", ""},
               {"f3", Set::FeaturedArtists, Type::RV, true, "Ann", "https://example.com/b", ""},
               {"r2", Set::RadiantHorizons, Type::LuckyBox}});
    profile()._SongsOwned = {"m1", "r1"};
    profile()._SelectedSong = "r1";

    EXPECT_EQ(songs->GetSelectedSong()->Id, "r1");
    EXPECT_EQ(songs->GetFirstSongInSet(Set::FeaturedArtists)->Id, "f1");
    EXPECT_EQ(songs->GetFirstSongInSet(Set::BunnyBliss), nullptr);
    EXPECT_EQ(songs->GetSongByReviewUsPurchaseType()->Id, "f1");
    EXPECT_EQ(songs->GetSongByShareUsPurchaseType()->Id, "f2");
    EXPECT_EQ(songs->GetSongById("zz"), nullptr);
    EXPECT_TRUE(songs->AllSongsInSetOwned(Set::MelodiesOfLife));
    // No song is missing from an empty set, so it counts as owned.
    EXPECT_TRUE(songs->AllSongsInSetOwned(Set::BunnyBliss)) << "an album without songs";
    // Of r1 and r2 only r1 is owned, which is not enough for the album nor for the lucky box check
    // below.
    EXPECT_FALSE(songs->AllSongsInSetOwned(Set::RadiantHorizons));
    EXPECT_FALSE(songs->AreAllSongsOwned());
    EXPECT_FALSE(songs->AreAllSongsOwnedInLuckyBox());
    EXPECT_TRUE(songs->ItemIsOwnedById("m1"));
    EXPECT_FALSE(songs->ItemIsOwnedById("f1"));
    EXPECT_FALSE(songs->ItemIsOwnedById("ghost")) << "an id no song has";

    // The set holds r1 and r2, and r2 is owned already: only r1 is appended, the order stays, and
    // the unknown id is left alone.
    profile()._SongsOwned = {"m1", "ghost", "r2"};
    songs->AddAllSongsFromSetToInventory(Set::RadiantHorizons);
    EXPECT_EQ(profile()._SongsOwned, (std::vector<std::string>{"m1", "ghost", "r2", "r1"}));
    EXPECT_TRUE(songs->AreAllSongsOwnedInLuckyBox());

    const auto artists = songs->GetUniqueFeaturedArtistSongsInfo();
    // Three featured songs give two entries, because the composer and the links together decide
    // what counts as the same.
    ASSERT_EQ(artists.size(), 2u) << "the same composer and links once; other links again";
    EXPECT_EQ(std::get<1>(artists[0]), "https://example.com/a");
    EXPECT_EQ(std::get<1>(artists[1]), "https://example.com/b");

    EXPECT_EQ(SongsManager::GetGuidFromSongSet(Set::MelodiesOfLife), "50c36b9e-8307-40ca-85d7-a800999a3064");
    EXPECT_EQ(SongsManager::GetGuidFromSongSet(Set::FeaturedArtists), "c963da95-320c-433d-9d12-769c85d57967");
}

TEST_F(SongsManagerTest, TheFirstUnownedSongOfThePrizeOrder) {
    Catalogue({});
    // The catalogue is built from the prize order itself, so each prize has a record to be found.
    for (auto song : Nilo::Config::Settings::GachaSongOrder) {
        auto record = std::make_shared<Song>();
        record->Id = std::string(Nilo::Enums::GetGuidFromSong(song));
        songs->_AllItems.push_back(record);
    }
    const auto order = Nilo::Config::Settings::GachaSongOrder;
    EXPECT_EQ(songs->GetFirstUnownedSongEnum(), order[0]);
    profile()._SongsOwned = {std::string(Nilo::Enums::GetGuidFromSong(order[0]))};
    EXPECT_EQ(songs->GetFirstUnownedSongEnum(), order[1]);
    // The first prize is now in the list twice, which must not matter: with every prize owned
    // there is none left to name.
    for (auto song : order) profile()._SongsOwned.push_back(std::string(Nilo::Enums::GetGuidFromSong(song)));
    EXPECT_EQ(songs->GetFirstUnownedSongEnum(), std::nullopt);
}

}  // namespace

namespace {

// The catalogue the game ships: a tune for every song, the albums in their order with their ways
// to unlock, and a song for every single-song road of the studio.
TEST(ShippedSongsTest, EverySongHasATuneAndEveryRoadASong) {
    const auto catalogue = Nilo::ContentCatalogue::Load(engine::Assets::Path("content"));
    // An empty catalogue would let the loop below pass without checking a single song.
    ASSERT_FALSE(catalogue.songs.empty());
    std::set<Type> types;
    for (const auto& song : catalogue.songs) {
        SCOPED_TRACE(song->ItemName);
        types.insert(song->PurchaseType);
        const auto length = engine::ClipFile::Length(engine::Assets::Path(song->Clip));
        ASSERT_TRUE(length.has_value()) << song->Clip;
        EXPECT_GE(*length, 45.0);
        EXPECT_LE(*length, 90.0);
        EXPECT_FALSE(song->LocalizationNameKey.empty());
        if (song->Producer()) {
            EXPECT_FALSE(song->_ProducerName.empty());
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            EXPECT_EQ(song->_YoutubeURL.rfind("https://example.com/", 0), 0u);
        }
    }
    for (Type type : {Type::ReviewUs, Type::ShareGame, Type::LuckyBox, Type::RV, Type::DailyGift})
        EXPECT_TRUE(types.contains(type)) << engine::EnumNames<Type>::ToName(type);

    // The sizes are compared first because the loop uses one index for both lists. Sets must
    // follow the order of the enum.
    ASSERT_EQ(catalogue.songSets.size(), engine::EnumNames<Set>::Members().size());
    for (std::size_t i = 0; i < catalogue.songSets.size(); ++i) {
        EXPECT_EQ(catalogue.songSets[i]->_Set, engine::EnumNames<Set>::Members()[i].value);
        EXPECT_EQ(catalogue.songSets[i]->Id, SongsManager::GetGuidFromSongSet(catalogue.songSets[i]->_Set));
    }
    using Unlock = SongsManager::UnlockType;
    EXPECT_EQ(catalogue.songSets[0]->UnlockType, Unlock::None);
    EXPECT_EQ(catalogue.songSets[1]->UnlockType, Unlock::Streak);
    EXPECT_TRUE(std::ranges::any_of(catalogue.songSets,
                                    [](const auto& set) { return set->UnlockType == Unlock::Buy; }));
}

}  // namespace
