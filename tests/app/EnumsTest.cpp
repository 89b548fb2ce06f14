/*
 * Guards the enum names and numbers that saved data depends on. Each saved enum is listed with its
 * full expected table, and two parameterized tests run over that list: one compares the table
 * built from the enum's own members, the other sends every member through its name and its number
 * and back. Function pointers hide the enum type, so different enums fit in one list. Plain tests
 * cover text that must not parse and the record ids of the songs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Enums.h"
#include "app/Language.h"

namespace {

using namespace Nilo;

using NameTable = std::vector<std::pair<std::string, int>>;

// Reads the members through the same name table that parsing uses, in the order that table gives
// them. Names are copied into strings so they can be compared with the expected pairs.
template <engine::NamedEnum E>
NameTable TableOf() {
    NameTable table;
    for (const auto& entry : engine::EnumNames<E>::Members())
        table.emplace_back(std::string(entry.name), static_cast<int>(entry.value));
    return table;
}

// Every member goes out by name and comes back as itself, by name and by number.
template <engine::NamedEnum E>
void ExpectRoundTrip() {
    for (const auto& entry : engine::EnumNames<E>::Members()) {
        const std::string name = engine::EnumNames<E>::ToName(entry.value);
        EXPECT_EQ(engine::EnumNames<E>::Parse(name), entry.value) << name;
        // Parse also accepts the number written as text, so GOLD_NOTES has to come back from "1"
        // as well as from its name.
        EXPECT_EQ(engine::EnumNames<E>::Parse(std::to_string(static_cast<int>(entry.value))), entry.value)
            << name;
    }
}

// One row of the parameter list. The two function pointers are template instances for a particular
// enum; that keeps the enum type out of the struct, so a single test body serves all rows.
struct SavedEnum {
    const char* name;
    NameTable (*table)();
    void (*roundTrip)();
    NameTable expected;
};
// Lets gtest show the enum's name for a parameter instead of its raw bytes.
void PrintTo(const SavedEnum& e, std::ostream* os) {
    *os << e.name;
}

// The only place where a row's enum type is named. Both functions are taken for the same E, so a
// row can't check the table of one enum and the round trip of another.
template <engine::NamedEnum E>
SavedEnum Saved(const char* name, NameTable expected) {
    return {name, &TableOf<E>, &ExpectRoundTrip<E>, std::move(expected)};
}

// The names and numbers the saves hold; changing one breaks every save that has it.
const SavedEnum kSavedEnums[] = {
    Saved<Enums::Currency>("Currency", {{"SILVER_NOTES", 0},
                                        {"GOLD_NOTES", 1},
                                        {"CLOVER", 2},
                                        {"PENCIL", 3},
                                        {"PAINTBRUSH", 4},
                                        {"TICKETS", 5}}),
    Saved<Enums::Hint>("Hint", {{"Single", 0}, {"Multi", 1}, {"Bullseye", 2}}),
    Saved<Enums::MainGames>("MainGames", {{"WordPuzzles", 0},
                                          {"WordSearch", 1},
                                          {"DailyPhrase", 2},
                                          {"VodirivAdiro_Boba", 3},
                                          {"FrogSling", 4},
                                          {"LilypadJump", 5}}),
    Saved<Enums::CollectionName>(
        "CollectionName", {{"Collection1", 0}, {"Collection2", 1}, {"Collection3", 2}, {"Collection4", 3}}),
    Saved<Enums::MapLocations>("MapLocations", {{"Studio", 0},
                                                {"Shop", 1},
                                                {"Library", 2},
                                                {"Closet", 3},
                                                {"School", 4},
                                                {"BobaShop", 5},
                                                {"FrogGames", 6},
                                                {"Community", 7},
                                                {"ClawMachine", 8},
                                                {"Garden", 9},
                                                {"Treehouse", 10},
                                                {"Greenhouse", 11}}),
    Saved<Enums::ShopInterstitials>(
        "ShopInterstitials",
        {{"None", 0}, {"Facebook", 1}, {"Instagram", 2}, {"X", 3}, {"Discord", 8}, {"RV_Interstitial", 9}}),
    Saved<Enums::GachaponGames>("GachaponGames", {{"GrassBelt", 0},
                                                  {"BalloonPop", 1},
                                                  {"ScratchAndWin", 2},
                                                  {"LuckyBox", 3},
                                                  {"WishingTree", 4},
                                                  {"LuckySpin", 5}}),
    Saved<Enums::DictionaryOrder>("DictionaryOrder", {{"Alphabetical", 0}, {"Recent", 1}}),
    Saved<Language>("Language", {{"undefined", 0},
                                 {"en", 1},
                                 {"es", 2},
                                 {"fr", 3},
                                 {"de", 4},
                                 {"hi", 5},
                                 {"it", 6},
                                 {"ja", 7},
                                 {"ko", 8},
                                 {"ru", 9},
                                 {"zh_CN", 10},
                                 {"zh_TW", 11},
                                 {"vi", 12},
                                 {"id", 13},
                                 {"th", 14},
                                 {"pt_BR", 15},
                                 {"ms", 16},
                                 {"tl", 17},
                                 {"nl", 18}}),
};

class SavedEnumTest : public ::testing::TestWithParam<SavedEnum> {};

TEST_P(SavedEnumTest, NamesAndNumbersAreTheSavedOnes) {
    // Compares whole vectors, so a renamed, renumbered, added, removed or reordered member fails.
    // A deliberate addition needs its line in the expected table too.
    EXPECT_EQ(GetParam().table(), GetParam().expected);
}

TEST_P(SavedEnumTest, EveryMemberRoundTripsThroughItsName) {
    GetParam().roundTrip();
}

// The row's name becomes part of the test's name, so it must be unique in the list and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Saved, SavedEnumTest, ::testing::ValuesIn(kSavedEnums),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnumsTest, NamesThatAreNoMemberDoNotParse) {
    // One letter short of GOLD_NOTES: a name has to match in full, and a near miss gives no value
    // rather than the closest member.
    EXPECT_EQ(engine::EnumNames<Enums::Currency>::Parse("GOLD_NOTE"), std::nullopt);
    // The numbers jump from X at 3 to Discord at 8, so a numeric text is checked against the
    // members and not simply cast to the enum.
    EXPECT_EQ(engine::EnumNames<Enums::ShopInterstitials>::Parse("5"), std::nullopt);  // a gap in the numbers
    EXPECT_EQ(engine::EnumNames<Enums::GachaponGames>::Parse("LuckyDip"), std::nullopt);
}

TEST(EnumsTest, EverySongHasItsOwnRecordId) {
    // A set drops duplicates, so two songs with the same id would leave it smaller than the number
    // of songs, which the size check after the loop catches.
    std::set<std::string_view> ids;
    for (const auto& entry : engine::EnumNames<Enums::Songs>::Members()) {
        auto id = Enums::GetGuidFromSong(entry.value);
        // The usual text form of a GUID: 32 hex digits and 4 hyphens. An empty or shortened id
        // fails here under the song's name.
        EXPECT_EQ(id.size(), 36u) << entry.name;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), engine::EnumNames<Enums::Songs>::Members().size());
    // One id is pinned to its song, because the checks above would still pass if the ids were
    // unique but handed to the wrong songs.
    EXPECT_EQ(Enums::GetGuidFromSong(Enums::Songs::OceanBreeze), "87149487-4bd3-4e8d-be4c-f84a13656bf9");
}

}  // namespace
