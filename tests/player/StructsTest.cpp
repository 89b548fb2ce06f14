/*
 * Checks how several prizes are merged into one bundle, how a product's separate value lists
 * become one flat list of kinds and quantities, and how the lucky box counter is clamped. The
 * merge cases live in a table and run through one parameterized body, which compares the merged
 * prize and the number of error lines. The conversion tests fill a product by hand and look at
 * warnings instead. A log capture has to exist before the call it observes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/system/Log.h"
#include "player/Structs.h"

namespace {

using namespace Nilo;
using Enums::Currency;
using Enums::Hint;
using Enums::Songs;
using Structs::Prize;

struct MergeCase {
    const char* name;
    std::vector<Prize> prizes;
    Prize expected;
    // Error lines expected from the merge. A malformed prize does not make the merge fail, so the
    // log is where the skipped entry shows.
    int errorLines;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

// A merge replaces the titles and descriptions of its inputs with these fixed texts, so expected
// values differ only in kinds and quantities.
Prize Bundle(std::vector<Structs::RewardKind> type, std::vector<int> quantity) {
    return {"Huge Bundle!", "What an amazing bundle you got!", std::move(type), std::move(quantity)};
}

// Quantities add up per kind at the position where the kind first appeared: SweetHeart 1 and
// CLOVER 5, then PENCIL 2 and CLOVER 5, give 1, 10, 2. A prize with two kinds and one quantity is
// dropped whole, so even its first pair does not count.
const MergeCase kMergeCases[] = {
    {"RepeatedKindsAreSummed",
     {{"a", "", {Currency::GOLD_NOTES}, {10}},
      {"b", "", {Currency::GOLD_NOTES}, {20}},
      {"c", "", {Songs::IceCafe}, {1}}},
     Bundle({Currency::GOLD_NOTES, Songs::IceCafe}, {30, 1}),
     0},
    {"KindsKeepTheOrderOfFirstAppearance",
     {{"a", "", {Songs::SweetHeart, Currency::CLOVER}, {1, 5}},
      {"b", "", {Currency::PENCIL, Currency::CLOVER}, {2, 5}}},
     Bundle({Songs::SweetHeart, Currency::CLOVER, Currency::PENCIL}, {1, 10, 2}),
     0},
    {"SameNumberOfAnotherEnumIsAnotherKind",
     {{"a", "", {Currency::GOLD_NOTES, Hint::Multi}, {3, 4}}},
     Bundle({Currency::GOLD_NOTES, Hint::Multi}, {3, 4}),
     0},
    {"APrizeWithMismatchedListsIsLeftOut",
     {{"a", "", {Currency::GOLD_NOTES, Currency::CLOVER}, {3}}},
     Bundle({}, {}),
     1},
    {"TheRestIsMergedAroundABadPrize",
     {{"a", "", {Currency::GOLD_NOTES}, {}}, {"b", "", {Currency::TICKETS}, {2}}},
     Bundle({Currency::TICKETS}, {2}),
     1},
};

class MergePrizesTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergePrizesTest, MergesIntoOneBundle) {
    engine::LogCapture log;
    auto merged = Prize::MergePrizes(GetParam().prizes);
    // Stops the case here when there is no result, because the next line dereferences it.
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, GetParam().expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), GetParam().errorLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergePrizesTest, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty input has no result at all, unlike a list holding just a malformed prize, which still
// gives an empty bundle.
TEST(StructsTest, MergingNothingFailsWithAnErrorLine) {
    engine::LogCapture log;
    EXPECT_FALSE(Prize::MergePrizes({}));
    EXPECT_TRUE(log.Contains("Prizes array must not be null or empty", engine::LogLevel::Error));
}

TEST(StructsTest, AProductPrizePairsEachValueWithTheQuantityAtItsIndexInItsOwnList) {
    engine::LogCapture log;
    ProductData::Prize product;
    product.title = "Hint pack";
    product.description = "Hints and clovers";
    // The index starts again at 0 in each list of an entry, and both lists read the same
    // quantities. With {2, 5}, Single takes 2 and Multi 5, then CLOVER takes 2 again.
    product.types = {{{Hint::Single, Hint::Multi}, {Currency::CLOVER}, {2, 5}},
                     {{}, {Currency::GOLD_NOTES, Currency::TICKETS}, {100, 3}}};

    Prize prize = Structs::ConvertToSingleEnumPrize(product);

    EXPECT_EQ(prize,
              (Prize{"Hint pack",
                     "Hints and clovers",
                     {Hint::Single, Hint::Multi, Currency::CLOVER, Currency::GOLD_NOTES, Currency::TICKETS},
                     {2, 5, 2, 100, 3}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(StructsTest, OnlyAValueWhoseIndexHasNoQuantityIsLeftOutAndLogged) {
    engine::LogCapture log;
    ProductData::Prize product;
    // The single quantity covers index 0 of both lists, so Single and CLOVER get 4. Multi and
    // GOLD_NOTES sit at index 1 and are dropped with one warning apiece.
    product.types = {{{Hint::Single, Hint::Multi}, {Currency::CLOVER, Currency::GOLD_NOTES}, {4}}};

    Prize prize = Structs::ConvertToSingleEnumPrize(product);

    EXPECT_EQ(prize.type, (std::vector<Structs::RewardKind>{Hint::Single, Currency::CLOVER}));
    EXPECT_EQ(prize.quantity, (std::vector<int>{4, 4}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(StructsTest, OnlyASingleSongIsAnOnlySongPrize) {
    EXPECT_TRUE((Prize{"", "", {Songs::IceCafe}, {1}}.IsOnlyPrizeSong()));
    EXPECT_FALSE((Prize{"", "", {Songs::IceCafe, Currency::CLOVER}, {1, 5}}.IsOnlyPrizeSong()));
    // A song set is a different kind from a song, even when it is the sole entry.
    EXPECT_FALSE((Prize{"", "", {Enums::SongSets::BunnyBliss}, {1}}.IsOnlyPrizeSong()));
    EXPECT_FALSE((Prize{}.IsOnlyPrizeSong()));
}

TEST(StructsTest, LuckyBoxCountStaysWithinTheCadence) {
    Structs::LuckyBox box;
    box.Count = 5;
    box.IncreaseCount(1);
    EXPECT_EQ(box.Count, 5);

    box.Count = 1;
    box.IncreaseCount(-3);
    EXPECT_EQ(box.Count, 0);

    box.IncreaseOpened(4);  // from the fifth box on, ten wins a box
    // The count is 0 here and the cadence is now 10, so adding 12 stops at 10.
    box.IncreaseCount(12);
    EXPECT_EQ(box.Count, 10);
}

}  // namespace
