/*
 * Checks how the game's content files become one catalogue of records. One suite loads the shipped
 * content once and compares it with the ids, enums and defaults written in code. Another copies
 * that content to a temporary folder, spoils or removes a file, and expects an error in the log,
 * the bad part left out and the rest loaded. The tests between them cover name keys, ad counts and
 * prize claims on objects built by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Enums.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "player/ContentCatalogue.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/ProductDataAd.h"
#include "support/TempDir.h"

namespace {

using namespace Nilo;
using engine::LogLevel;

// Without the environment variable the path is relative, so the tests must then run from a folder
// that holds "assets".
std::filesystem::path ShippedContent() {
    const char* assets = std::getenv("TAMBREL_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "content";
}

class ContentCatalogueTest : public ::testing::Test {
protected:
    // Loading happens once and the tests share the result. The log capture lasts only for this
    // function, so the number of warnings and errors is stored for the test that checks it.
    static void SetUpTestSuite() {
        engine::LogCapture log;
        catalogue_ = std::make_unique<ContentCatalogue>(ContentCatalogue::Load(ShippedContent()));
        loadProblems_ = log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
    }
    // Frees the catalogue when the suite ends, instead of leaving it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { catalogue_.reset(); }

    // Valid between suite setup and teardown, since it dereferences the shared pointer. It returns
    // a const reference because a change made by one test would reach the others.
    static const ContentCatalogue& Catalogue() { return *catalogue_; }
    static inline std::unique_ptr<ContentCatalogue> catalogue_;
    static inline int loadProblems_ = 0;
};

TEST_F(ContentCatalogueTest, TheShippedCatalogueLoadsWhole) {
    // Warnings count as well as errors, so shipped content that loads with a mere complaint fails
    // here.
    EXPECT_EQ(loadProblems_, 0);
    EXPECT_EQ(Catalogue().songSets.size(), 6u);
    EXPECT_FALSE(Catalogue().songs.empty());
    EXPECT_FALSE(Catalogue().outfitPieces.empty());
    EXPECT_FALSE(Catalogue().outfitSets.empty());
    EXPECT_FALSE(Catalogue().toys.empty());
    EXPECT_FALSE(Catalogue().decorations.empty());
    EXPECT_EQ(Catalogue().collections.size(), 4u);
    EXPECT_FALSE(Catalogue().products.empty());
}

TEST_F(ContentCatalogueTest, EachPrizeGameAndTheMiniGameHasItsCard) {
    std::vector<Enums::GachaponGames> types;
    for (const auto& game : Catalogue().prizeGames) {
        types.push_back(game.Type);
        EXPECT_FALSE(game.GamePrefab.empty());
        EXPECT_FALSE(game.Icon.empty());
    }
    std::vector<Enums::GachaponGames> every;
    for (const auto& member : engine::EnumNames<Enums::GachaponGames>::Members())
        every.push_back(member.value);
    // Comparing whole vectors checks order and number too: the prize games must appear in the
    // order of the enum, with none missing and none twice.
    EXPECT_EQ(types, every);

    ASSERT_EQ(Catalogue().miniGames.size(), 1u);
    const MiniGame& tiles = Catalogue().miniGames[0];
    EXPECT_EQ(tiles.Type, Enums::MiniGames::TileMatch);
    EXPECT_EQ(tiles.Scene, "TileMatch");
    EXPECT_GT(tiles.WheelWeight, 0);
    EXPECT_FALSE(tiles.Description.empty());
}

TEST_F(ContentCatalogueTest, EveryIdANewPlayerOwnsIsARecordTheyOwn) {
    const PlayerProfile profile;
    for (auto id : PlayerProfile::DefaultSongsOwned) {
        // FindItem returns the general item type, so the cast gives null both for an unknown id
        // and for an id that belongs to something other than a song.
        auto song = std::dynamic_pointer_cast<Song>(Catalogue().FindItem(id));
        ASSERT_NE(song, nullptr) << id;
        EXPECT_TRUE(song->ItemIsOwned(profile)) << id;
    }
    for (auto id : PlayerProfile::DefaultItemsOwned) {
        auto item = Catalogue().FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->ItemIsOwned(profile)) << id;
    }
    EXPECT_NE(Catalogue().FindItem(profile._SelectedSong), nullptr);
}

TEST_F(ContentCatalogueTest, TheDefaultLookIsMadeOfTheOwnedPieces) {
    const PlayerProfile profile;
    const auto skins = OutfitSkins::NiloSkins::CreateDefault();
    std::vector<std::string> ownedSkins;
    for (const auto& piece : Catalogue().outfitPieces)
        if (piece->ItemIsOwned(profile)) ownedSkins.push_back(piece->Skin);
    // The order matters: the owned pieces must come in the catalogue as outfit, hair, shoe. An
    // extra piece owned by default would also break the match.
    EXPECT_EQ(ownedSkins, (std::vector<std::string>{skins.Outfit, skins.Hair, skins.Shoe}));
}

TEST_F(ContentCatalogueTest, EverySongNamedInCodeHasARecord) {
    for (const auto& [song, id] : Enums::SongsToID) EXPECT_NE(Catalogue().FindItem(id), nullptr) << id;
}

TEST_F(ContentCatalogueTest, OwnershipIsAskedOfTheProfile) {
    PlayerProfile profile;
    const auto& toy = Catalogue().toys.front();
    const auto& option = Catalogue().decorations.front().variations.back();
    EXPECT_FALSE(toy->ItemIsOwned(profile));
    // Adding the id to the profile is enough to change the answer, so the record itself holds no
    // owned flag that could go stale.
    profile._ItemsOwned.push_back(toy->Id);
    EXPECT_TRUE(toy->ItemIsOwned(profile));
    // Addresses are compared, not contents: the lookup must point at the catalogue's own entry
    // rather than at a copy.
    EXPECT_EQ(Catalogue().FindVariation(option.guid), &option);
}

// The key is "toy_" followed by the name in lower case with the space turned into an underscore.
TEST(ToyTest, TheNameKeyComesFromTheName) {
    Toy toy;
    toy.ItemName = "Blue Bunny";
    toy.SetKeys();
    EXPECT_EQ(toy.LocalizationNameKey, "toy_blue_bunny");
}

// With a goal of 3, the count is 2 after two ads and the goal is not met; the third ad meets it.
TEST(ProductDataAdTest, TheGoalIsMetOnTheLastAdAndTheCountSurvivesARestart) {
    PlayerLocalProfile device;
    ProductDataAd product;
    product.productID = "watch_ads_hint_pack";
    product.AdGoal = 3;
    product.LoadAdCount(&device);
    product.Increment(&device);
    product.Increment(&device);
    EXPECT_FALSE(product.GoalMet());
    product.Increment(&device);
    EXPECT_TRUE(product.GoalMet());

    PlayerLocalProfile restarted;
    restarted.Deserialize(device.Serialize());
    ProductDataAd again = product;
    // The copy carries the count along, so it is zeroed first. The 3 expected below can then come
    // only from the serialized device profile.
    again.AdCount = 0;
    again.LoadAdCount(&restarted);
    EXPECT_EQ(again.AdCount, 3);
}

// A null profile is accepted. Loading leaves the count at 2, and the increment still raises it to
// 3 in memory. Each of the two calls logs one warning.
TEST(ProductDataAdTest, WithoutADeviceProfileNothingChanges) {
    engine::LogCapture log;
    ProductDataAd product;
    product.AdCount = 2;
    product.LoadAdCount(nullptr);
    product.Increment(nullptr);
    EXPECT_EQ(product.AdCount, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Profile not set for ProductDataAd!"));
}

TEST(ProductDataTest, ClaimingACustomPrizeRaisesItThenRunsTheProductsFunction) {
    ProductData product;
    std::vector<std::string> calls;
    // The prize is optional and must exist before anything can subscribe to it.
    product.customPrize.emplace();
    product.customPrize->onClaim.SubscribeForever([&] { calls.push_back("claim"); });
    product.additionalFunction = [&] { calls.push_back("function"); };
    // The product is passed in because its function lives outside the prize. Subscribers hear of
    // the claim before that function runs.
    product.customPrize->Claim(product);
    EXPECT_EQ(calls, (std::vector<std::string>{"claim", "function"}));
}

// Each test gets its own full copy of the shipped content, so the file it spoils is the only
// difference from a good load and the shipped files stay untouched.
class BrokenContentTest : public ::testing::Test {
protected:
    testing_support::TempDir folder;

    void SetUp() override {
        std::filesystem::copy(ShippedContent(), folder.path(), std::filesystem::copy_options::recursive);
    }
    // A failed ASSERT returns from this helper only; the calling test goes on and is marked as
    // failed.
    void Write(std::string_view name, std::string_view text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(folder.path() / name, text));
    }
};

TEST_F(BrokenContentTest, AMalformedFileIsReportedAndTheRestLoads) {
    // The text stops in the middle of a string, so the file as a whole cannot be parsed and no
    // song is taken from it.
    Write(ContentCatalogue::SongsFile,
          R"([{"Id": "8d98a1e1-60cf-4ca8-af84-b2188f3f22aa", "ItemName": "Morn)");
    engine::LogCapture log;
    auto catalogue = ContentCatalogue::Load(folder.path());

    EXPECT_TRUE(catalogue.songs.empty());
    EXPECT_TRUE(log.Contains("songs.json' is not valid JSON", LogLevel::Error));
    // The six song sets still load although their songs are gone, and they add no errors of their
    // own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(catalogue.songSets.size(), 6u);
    EXPECT_FALSE(catalogue.outfitPieces.empty());
    EXPECT_FALSE(catalogue.products.empty());
}

TEST_F(BrokenContentTest, AMissingFileIsReportedAndTheRestLoads) {
    std::filesystem::remove(folder.path() / ContentCatalogue::DecorationsFile);
    engine::LogCapture log;
    auto catalogue = ContentCatalogue::Load(folder.path());
    EXPECT_TRUE(catalogue.decorations.empty());
    EXPECT_TRUE(log.Contains("decorations.json' is missing", LogLevel::Error));
    EXPECT_FALSE(catalogue.toys.empty());
}

TEST_F(BrokenContentTest, ABadRecordIsLeftOutAndItsNeighboursLoad) {
    // Entries 0 and 7 are good. The six between them are a repeated id, a malformed id, a missing
    // id, an unknown enum name, a price given as text, and an entry that is not an object.
    Write(ContentCatalogue::ToysFile, R"([
        {"Id": "9fc18072-a3b4-45d6-8012-6c7d8e9fa0b1", "ItemName": "Blue Bunny"},
        {"Id": "9fc18072-a3b4-45d6-8012-6c7d8e9fa0b1", "ItemName": "Twin Bunny"},
        {"Id": "not a guid", "ItemName": "Odd Toy"},
        {"ItemName": "Nameless"},
        {"Id": "a0d29183-b4c5-46e7-9123-7d8e9fa0b1c2", "ItemName": "Frog", "PurchaseType": "Stolen"},
        {"Id": "b1e3a294-c5d6-47f8-a234-8e9fa0b1c2d3", "ItemName": "Acorn", "Price": "ten"},
        "a toy",
        {"Id": "c2f4b3a5-d6e7-4809-b345-9fa0b1c2d3e4", "ItemName": "Paper Crane", "LocalizationNameKey": "toy_crane"}
    ])");
    // The set is well formed but names a piece that no record has, so the whole set is dropped.
    Write(ContentCatalogue::OutfitSetsFile, R"([
        {"Id": "8eb07f61-92a3-44c5-9f01-5b6c7d8e9fa0", "ItemName": "Ghost", "ItemsInSet": ["3f6b2a1c-4d5e-4f70-8a9b-000000000000"]}
    ])");
    engine::LogCapture log;
    auto catalogue = ContentCatalogue::Load(folder.path());

    ASSERT_EQ(catalogue.toys.size(), 2u);
    // The first toy has no key in the file and gets one from its name. The second keeps its given
    // "toy_crane" instead of a derived "toy_paper_crane".
    EXPECT_EQ(catalogue.toys[0]->LocalizationNameKey, "toy_blue_bunny");
    EXPECT_EQ(catalogue.toys[1]->LocalizationNameKey, "toy_crane");
    EXPECT_TRUE(catalogue.outfitSets.empty());
    // Six bad toys and one bad outfit set make seven, so each bad record is reported once.
    EXPECT_EQ(log.Count(LogLevel::Error), 7);
    // Record numbers start at 0 and count the rejected entries too, so they match positions in the
    // file. The first holder of a repeated id stays.
    EXPECT_TRUE(
        log.Contains("toys.json', record 1: id '9fc18072-a3b4-45d6-8012-6c7d8e9fa0b1' is used twice"));
    EXPECT_TRUE(log.Contains("record 4: \"PurchaseType\" 'Stolen' names no member"));
    EXPECT_TRUE(log.Contains("record 5: \"Price\" is string, not a whole number"));
    EXPECT_TRUE(log.Contains("piece '3f6b2a1c-4d5e-4f70-8a9b-000000000000' is not in the catalogue"));
    // A record left out is nowhere in the catalogue.
    EXPECT_EQ(catalogue.FindItem("a0d29183-b4c5-46e7-9123-7d8e9fa0b1c2"), nullptr);
}

// Sketches and renders must be equal in number. The first book has 2 against 1 and is dropped; the
// second has 1 and 1.
TEST_F(BrokenContentTest, ABookWhosePagesLackTheirPaintingsIsLeftOut) {
    Write(ContentCatalogue::CollectionsFile, R"([
        {"Title": "collection_1_title", "CollectionName": "Collection1", "CoverSprite": "collections/1/cover",
         "Sketches": ["collections/1/sketch_1", "collections/1/sketch_2"], "Renders": ["collections/1/render_1"]},
        {"Title": "collection_2_title", "CollectionName": "Collection2", "CoverSprite": "collections/2/cover",
         "Sketches": ["collections/2/sketch_1"], "Renders": ["collections/2/render_1"]}
    ])");
    engine::LogCapture log;
    auto catalogue = ContentCatalogue::Load(folder.path());

    ASSERT_EQ(catalogue.collections.size(), 1u);
    EXPECT_EQ(catalogue.collections[0].CollectionName, Enums::CollectionName::Collection2);
    EXPECT_TRUE(log.Contains("collections.json', record 0: \"Renders\" has 1 pictures for 2 \"Sketches\"",
                             LogLevel::Error));
}

TEST_F(BrokenContentTest, BadGameCardsAreLeftOutAndTheirNeighboursLoad) {
    // The first card loads without an icon and without an error. The second has an unknown type,
    // and the third lacks its prefab.
    Write(ContentCatalogue::PrizeGamesFile, R"([
        {"GamePrefab": "GrassBelt", "Type": "GrassBelt"},
        {"GamePrefab": "Roulette", "Type": "Roulette"},
        {"Icon": "icons/prize_games/balloon_pop.png", "Type": "BalloonPop"}
    ])");
    // The fractional weight is fine. A negative weight, a weight given as text and a missing scene
    // each cost the record its place.
    Write(ContentCatalogue::MiniGamesFile, R"([
        {"Scene": "TileMatch", "Type": "TileMatch", "WheelWeight": 2.5, "LevelUnlockedOn": 3},
        {"Scene": "TileMatch", "WheelWeight": -1},
        {"Scene": "TileMatch", "WheelWeight": "heavy"},
        {"Type": "TileMatch"}
    ])");
    engine::LogCapture log;
    auto catalogue = ContentCatalogue::Load(folder.path());

    ASSERT_EQ(catalogue.prizeGames.size(), 1u);
    EXPECT_EQ(catalogue.prizeGames[0].GamePrefab, "GrassBelt");
    ASSERT_EQ(catalogue.miniGames.size(), 1u);
    EXPECT_FLOAT_EQ(catalogue.miniGames[0].WheelWeight, 2.5f);
    EXPECT_EQ(catalogue.miniGames[0].LevelUnlockedOn, 3);
    // Two bad prize games and three bad mini games, with one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains("prize_games.json', record 1: \"Type\" 'Roulette' names no member"));
    EXPECT_TRUE(log.Contains("mini_games.json', record 1: \"WheelWeight\" is below zero"));
}

}  // namespace
