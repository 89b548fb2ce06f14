/*
 * Checks the closet's stock from the manager down to the content files: set prices, searches by
 * price and by skin, the file of new flags, the skin names with their paths, and the loading of
 * the catalogue. The manager tests build pieces in memory and share the static
 * App::m_PlayerProfile, which the fixture replaces before it makes the manager. The owned ids live
 * in that profile and the pieces in the manager's _AllItems, so a table's row sets afresh what it
 * depends on before it asks. The catalogue tests need no manager and read a folder of JSON, one
 * written on the spot and one shipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "player/ContentCatalogue.h"
#include "player/PlayerProfile.h"
#include "services/RemoteConfigValues.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "wardrobe/OutfitSkins.h"
#include "wardrobe/OutfitsManager.h"

namespace {

using Nilo::Item;
using Nilo::OutfitPiece;
using Nilo::OutfitSet;
using Nilo::OutfitsManager;
using Category = Nilo::Enums::OutfitCategory;

// Sets just the four fields named here and leaves the others at their defaults. The default skin
// lets price and flag tests leave it out, since they go by id.
std::shared_ptr<OutfitPiece> Piece(std::string id, Category category, int price,
                                   std::string skin = "o_heart") {
    auto piece = std::make_shared<OutfitPiece>();
    piece->Id = std::move(id);
    piece->Category = category;
    piece->Price = price;
    piece->Skin = std::move(skin);
    return piece;
}

class OutfitsManagerTest : public testing_support::EngineTest {
protected:
    // gtest builds a new fixture for each test, so ids owned in one test do not reach the next
    // through the static profile.
    OutfitsManagerTest() {
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        manager = engine::GameObject::Create("OutfitsManager")->AddComponent<OutfitsManager>();
    }
    void Own(const std::string& id) { Nilo::App::m_PlayerProfile->_ItemsOwned.push_back(id); }
    std::string ItemsFile() const {
        return engine::Files::ReadAll(OutfitsManager::ItemsFilePath()).value_or("<none>");
    }
    void WriteItemsFile(const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the manager reads it. Binary mode keeps the bytes as given.
        std::ofstream(OutfitsManager::ItemsFilePath(), std::ios::binary) << text;
    }

    OutfitsManager* manager = nullptr;
};

TEST_F(OutfitsManagerTest, ASetCostsItsMissingPiecesLessTheDiscountInSinglePrecision) {
    struct Case {
        const char* name;
        std::vector<int> prices;
        std::vector<int> owned;  // indices
        int percent;
        int cost;
    };
    // 100 + 99 = 199, less 20 % is 159.2, and the fraction is dropped: 159. With the 100 piece
    // owned only 99 counts: 79.2 gives 79. 54 % off 50 would be exactly 23, but in single
    // precision the result lands just under it and is cut to 22.
    const Case cases[] = {
        {"none owned", {100, 99}, {}, 20, 159},  {"the 100 one bought", {100, 99}, {0}, 20, 79},
        {"all owned", {100, 99}, {0, 1}, 20, 0}, {"no pieces", {}, {}, 20, 0},
        {"no discount", {100, 99}, {}, 0, 199},  {"54 % of 50", {50}, {}, 54, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile already owns some ids, and the row before may have added piece0 or piece1,
        // which would make this row's set cheaper.
        Nilo::App::m_PlayerProfile->_ItemsOwned.clear();
        Nilo::RemoteConfigValues.ClosetSetDiscountPercent = c.percent;
        OutfitSet set;
        for (std::size_t i = 0; i < c.prices.size(); ++i)
            set.ItemsInSet.push_back(Piece("piece" + std::to_string(i), Category::Outfit, c.prices[i]));
        // The indices in `owned` match the ids given out above: index 0 is "piece0".
        for (int i : c.owned) Own("piece" + std::to_string(i));
        EXPECT_EQ(OutfitsManager::GetSetCost(set), c.cost);
        // The general price lookup must agree with the set's own cost, or the price shown and the
        // price charged could differ.
        EXPECT_EQ(OutfitsManager::PriceOf(set), c.cost);
    }
}

TEST_F(OutfitsManagerTest, TheCheapestOutfitNotOwnedLooksAtOutfitsOnly) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Item>> items;
        std::vector<std::string> owned;
        std::string cheapest;  // empty: none
        std::string cheapestOfAll;
    };
    // In the first row the shoes at 30 are cheapest overall, yet the outfit search must answer the
    // dress at 120. Equal prices keep the earlier piece, so a later one has to be strictly cheaper
    // to win.
    const Case cases[] = {
        {"a cheaper hair piece is passed over",
         {Piece("hair", Category::Hair, 50), Piece("shoes", Category::Shoes, 30),
          Piece("dress", Category::Outfit, 120)},
         {},
         "dress",
         "shoes"},
        {"the first of equal prices",
         {Piece("first", Category::Outfit, 100), Piece("second", Category::Outfit, 100)},
         {},
         "first",
         "first"},
        {"owned ones are passed over",
         {Piece("cheap", Category::Outfit, 10), Piece("dear", Category::Outfit, 300)},
         {"cheap"},
         "dear",
         "dear"},
        {"everything owned", {Piece("only", Category::Outfit, 10)}, {"only"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nilo::App::m_PlayerProfile->_ItemsOwned = c.owned;
        manager->_AllItems = c.items;
        auto cheapest = manager->FindCheapestOutfitNotOwned();
        // A null result is turned into an empty string, so "none" can stand in the table like an
        // id.
        EXPECT_EQ(cheapest ? cheapest->Id : "", c.cheapest);
        auto ofAll = manager->FindCheapestNotOwnedItem();
        EXPECT_EQ(ofAll ? ofAll->Id : "", c.cheapestOfAll);
    }
}

TEST_F(OutfitsManagerTest, PiecesAreFoundByTheirSkinTheLaterOfTwoWinning) {
    auto first = Piece("first", Category::Outfit, 10, "o_heart");
    auto second = Piece("second", Category::Outfit, 20, "o_heart");
    manager->_AllItems = {first, Piece("hair", Category::Hair, 5, "h_bun"), second};
    // The items were assigned directly, so the skin index has to be rebuilt by hand before any
    // lookup by skin.
    manager->IndexSkins();
    EXPECT_EQ(manager->GetActiveOutfitPieceBySkin("o_heart"), second);
    EXPECT_EQ(manager->GetActiveOutfitPieceBySkin("h_bun")->Id, "hair");
    EXPECT_FALSE(manager->GetActiveOutfitPieceBySkin("s_red_shoes"));
    Own("hair");
    Own("second");
    // The hair piece counts too, whatever its category. The ids a new profile starts with do not,
    // because none of them is among the manager's items.
    EXPECT_EQ(manager->CountOwnedOutfits(), 2);
}

TEST_F(OutfitsManagerTest, TheNewFlagsFileMarksWhatItCannotReadAsNewAndKeepsWhatItDoesNotName) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        std::vector<bool>
            flags;  // of items a, b, c, authored true, false, true and set to false, true, false
    };
    // A missing file and JSON cut short both mark everything new. "[1,2]" parses but names no
    // item, so the flags stay false, true, false as set below. A null, for the flag or for the
    // whole entry, counts as naming nothing.
    const Case cases[] = {
        {"no file", nullptr, {true, true, true}},
        {"not an object", "[1,2]", {false, true, false}},
        {"rejected", "{\"a\":", {true, true, true}},
        {"entries", R"({"a":{"IsNew":true},"b":{"IsNew":false},"c":{"IsNew":true}})", {true, false, true}},
        {"an entry absent keeps its flag", R"({"a":{"IsNew":true}})", {true, true, false}},
        {"null leaves the flag", R"({"a":{"IsNew":null},"b":null,"c":{"IsNew":true}})", {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "no file" row could read a file left by an earlier run. Removing a file
        // that is not there is no error.
        std::filesystem::remove(OutfitsManager::ItemsFilePath());
        if (c.text) WriteItemsFile(c.text);
        // Loading changes the flags in place, so each row starts from new pieces.
        manager->_AllItems = {Piece("a", Category::Outfit, 1), Piece("b", Category::Hair, 1),
                              Piece("c", Category::Bag, 1)};
        manager->_AllItems[0]->IsNew = false;
        manager->_AllItems[1]->IsNew = true;
        manager->_AllItems[2]->IsNew = false;
        manager->LoadAllItemsFromFile();
        std::vector<bool> flags;
        for (const auto& item : manager->_AllItems) flags.push_back(item->IsNew);
        EXPECT_EQ(flags, c.flags);
    }
    // The last row left the flags false, true, true. Seeing b clears the one in the middle, and
    // the save below writes all three, not only the one that changed.
    manager->_AllItems[1]->SetSeen();
    manager->SaveAllItemsToFile();
    EXPECT_EQ(ItemsFile(), R"({"a":{"IsNew":false},"b":{"IsNew":false},"c":{"IsNew":true}})");
}

TEST(OutfitSkinsTest, TheSkinNamesAndTheWornRecordsPaths) {
    // The count and the four numbers pin the enum's order: a skin slipped in ahead of one of them
    // would shift its number and fail here.
    EXPECT_EQ(engine::EnumNames<Nilo::OutfitSkins::Skins>::Members().size(), 149u);
    EXPECT_EQ(static_cast<int>(Nilo::OutfitSkins::Skins::h_pigtails), 24);
    EXPECT_EQ(static_cast<int>(Nilo::OutfitSkins::Skins::o_nilos_outfit), 28);
    EXPECT_EQ(static_cast<int>(Nilo::OutfitSkins::Skins::s_nilos_boots), 49);
    EXPECT_EQ(static_cast<int>(Nilo::OutfitSkins::Skins::s_dewdrop_delight), 148);
    for (const char* name : {"none", "o_floral_sleeveless_dress", "b_magic_wand"})
        EXPECT_TRUE(Nilo::OutfitSkins::IsSkin(name)) << name;
    // Names match whole and by case: a number in text, capitals or one letter too many is no skin.
    for (const char* name : {"", "28", "O_HEART", "o_hearts"})
        EXPECT_FALSE(Nilo::OutfitSkins::IsSkin(name)) << name;

    auto worn = Nilo::OutfitSkins::NiloSkins::CreateDefault();
    EXPECT_TRUE(worn.IsDefault());
    EXPECT_EQ(worn.GetOutfit(), Nilo::OutfitSkins::NiloSkins::GetDefaultOutfit());
    EXPECT_EQ(worn.GetHair(), "hair/h_pigtails");
    EXPECT_EQ(worn.GetShoes(), "shoes/s_nilos_boots");
    // An empty slot still yields a path, built from the folder and the skin name "none".
    EXPECT_EQ(worn.GetHead(), "head/none");
    worn.Bag = "b_bunny_bag";
    // One slot that differs is enough to end the default look.
    EXPECT_FALSE(worn.IsDefault());
    EXPECT_EQ(worn.GetBag(), "bag/b_bunny_bag");
    struct Row {
        Category category;
        const char* folder;
    };
    // Categories without a folder of their own give an empty string, and so does 9, a number cast
    // to the type to try a value beyond the named rows.
    for (auto [category, folder] :
         {Row{Category::None, ""}, Row{Category::Outfit, "clothing/"}, Row{Category::Hair, "hair/"},
          Row{Category::Accessories, ""}, Row{Category::Shoes, "shoes/"}, Row{Category::Head, "head/"},
          Row{Category::Hand, "hand/"}, Row{Category::Bag, "bag/"}, Row{static_cast<Category>(9), ""}})
        EXPECT_EQ(Nilo::OutfitSkins::NiloSkins::Map(category), folder) << static_cast<int>(category);
}

TEST(OutfitCatalogueTest, APieceWhoseSkinIsNoSkinOfNilosIsLeftOutAndLogged) {
    testing_support::TempDir folder{"tambrel-outfits"};
    std::ofstream(folder / "outfit_pieces.json") << R"([
        {"Id": "4a7c3b2d-5e6f-4081-9bac-1d2e3f4a5b6c", "Category": "Shoes", "Skin": "s_bunny_sandal"},
        {"Id": "5b8d4c3e-6f70-4192-8cbd-2e3f4a5b6c7d", "Category": "Head", "Skin": "a_rocket_hat"}
    ])";
    engine::LogCapture log;
    const auto catalogue = Nilo::ContentCatalogue::Load(folder.path());
    // Asserted, not expected, because the next line indexes the first piece.
    ASSERT_EQ(catalogue.outfitPieces.size(), 1u);
    EXPECT_EQ(catalogue.outfitPieces[0]->Skin, "s_bunny_sandal");
    EXPECT_TRUE(log.Contains("a_rocket_hat"));
}

TEST(ShippedOutfitsTest, TheClosetHasItsDefaultsFirstOutfitsAndSets) {
    // The capture must exist before Load runs, or errors logged while loading would be missed.
    engine::LogCapture log;
    const auto catalogue = Nilo::ContentCatalogue::Load(engine::Assets::Path("content"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    auto piece = [&](std::string_view skin) -> std::shared_ptr<OutfitPiece> {
        for (const auto& p : catalogue.outfitPieces)
            if (p->Skin == skin) return p;
        return nullptr;
    };
    const Nilo::PlayerProfile fresh;
    const auto defaults = Nilo::OutfitSkins::NiloSkins::CreateDefault();
    // What Nilo wears by default must exist in the catalogue, cost nothing and be owned by a new
    // profile, so a new player starts in clothes that are hers.
    for (const auto& skin : {defaults.Outfit, defaults.Hair, defaults.Shoe}) {
        ASSERT_TRUE(piece(skin)) << skin;
        EXPECT_EQ(piece(skin)->Price, 0);
        EXPECT_NE(std::ranges::find(fresh._ItemsOwned, piece(skin)->Id), fresh._ItemsOwned.end())
            << "owned from the start";
    }
    for (const char* first : {"o_linen_teddy_overalls", "o_floral_sleeveless_dress"}) {
        ASSERT_TRUE(piece(first)) << first;
        EXPECT_EQ(piece(first)->Category, Category::Outfit);
    }
    for (const auto& p : catalogue.outfitPieces) {
        EXPECT_NE(p->PurchaseType, Nilo::Enums::ItemPurchaseType::RV) << p->Skin;
        // The icon's file name is derived from the skin, so a piece added without an svg of that
        // name fails here.
        EXPECT_TRUE(std::filesystem::exists(engine::Assets::Path("icons/outfits/" + p->Skin + ".svg")))
            << p->Skin;
    }
    ASSERT_GE(catalogue.outfitSets.size(), 2u);
    // A set without pieces costs 0, as the price table above has it, so an empty one would be on
    // offer for nothing.
    for (const auto& set : catalogue.outfitSets) EXPECT_FALSE(set->ItemsInSet.empty()) << set->ItemName;
}

}  // namespace
