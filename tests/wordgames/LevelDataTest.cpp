/*
 * Checks how a level's JSON text becomes sorted words with end cells, how a board cell or a text
 * is resolved to a word, and which texts are refused. Reading is lenient and fills gaps with
 * defaults; Problem() is the separate judgement on whether the result can be played. The
 * controller relies on that judgement when a level starts, so the broken texts are tried both
 * directly and through StartLevel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordgames/WordConnectTest.h"
#include "wordgames/wordconnect/LevelData.h"

namespace {

using WordConnect::LevelData;
using WordConnect::WordData;

// The words are listed in the text as CART, CAT, ART and come back as ART, CAT, CART: length
// first, then spelling. The end cell is start + length - 1 along the word's direction, so CART,
// down from row 0, ends on row 0 + 4 - 1 = 3 and stays in column 1.
TEST(LevelDataTest, WordsSortShortestFirstThenByTextWithTheirEndCellsAndCoins) {
    LevelData level(R"({"id":"x","letters":"CARTS","rowCount":5,"colCount":5,"words":[
      {"word":"CART","vertical":true,"rowIndex":0,"colIndex":1,"coinIndices":[1,3]},
      {"word":"CAT","vertical":false,"rowIndex":0,"colIndex":1},
      {"word":"ART","awardCoins":true,"vertical":false,"rowIndex":1,"colIndex":1,"coinIndices":[0]}]})");
    // Constructing the level does not parse it; the first request for its words does.
    EXPECT_FALSE(level.isLoaded);
    const auto& words = level.Words();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_TRUE(level.isLoaded);

    struct Expected {
        const char* word;
        int rowEnd, colEnd;
        std::vector<int> coins;
        bool awardCoins;
    };
    const Expected expected[] = {
        {"ART", 1, 3, {0}, true}, {"CAT", 0, 3, {}, false}, {"CART", 3, 1, {1, 3}, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].word);
        EXPECT_EQ(words[i].Word, expected[i].word);
        EXPECT_EQ(words[i].BoardRowEndIndex, expected[i].rowEnd);
        EXPECT_EQ(words[i].BoardColEndIndex, expected[i].colEnd);
        EXPECT_EQ(words[i].CoinIndices, expected[i].coins);
        EXPECT_EQ(words[i].AwardCoins, expected[i].awardCoins);
    }
    EXPECT_EQ(level.Id(), "x");
    EXPECT_EQ(level.Letters(), "CARTS");
    EXPECT_EQ(level.BoardRows(), 5);
    EXPECT_FALSE(level.Problem());
}

TEST(LevelDataTest, MissingKeysReadAsDefaults) {
    LevelData level(R"({"words":[{"word":"CAT"}]})");
    EXPECT_EQ(level.Id(), "");
    EXPECT_EQ(level.Letters(), "");
    EXPECT_EQ(level.BoardRows(), 0);
    ASSERT_EQ(level.Words().size(), 1u);
    const WordData& cat = level.Words()[0];
    EXPECT_FALSE(cat.IsVerticalOnBoard);
    EXPECT_EQ(cat.BoardRowStartIndex, 0);
    // With direction and start missing, the word lies across from (0, 0), so its end is still
    // worked out: 0 + 3 - 1 = 2.
    EXPECT_EQ(cat.BoardColEndIndex, 2);
    EXPECT_TRUE(cat.CoinIndices.empty());
}

TEST(LevelDataTest, ACrossingCellResolvesToTheFirstCoveringWordInWordOrder) {
    LevelData level(testing_support::kCatAct);
    int index = -1;
    const WordData* word = level.GetLevelWordData(1, 0, index);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->Word, "ACT");  // ACT sorts before CAT
    EXPECT_EQ(index, 1);
    // Naming the direction settles the crossing: the same cell (1, 0), asked for across, gives CAT
    // instead of ACT.
    EXPECT_EQ(level.GetLevelWordData(false, 1, 0)->Word, "CAT");
    EXPECT_EQ(level.GetLevelWordData(1, 2, index)->Word, "CAT");
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(level.GetLevelWordData(2, 2, index));
    // A miss also resets the index, so the 2 from the previous lookup does not linger.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(level.GetLevelWordData(std::string("cAt"))->Word, "CAT");
    EXPECT_FALSE(level.GetLevelWordData(std::string("TAC")));
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* problem;
};

class BrokenLevelTest : public testing_support::WordConnectTest,
                        public ::testing::WithParamInterface<BrokenCase> {};

// The broken text is the second file, so index 1 is reported as level_2.json. A refused level
// leaves neither an active level nor a save record behind, and index 7, which has no file, fails
// the same way.
TEST_P(BrokenLevelTest, IsRefusedWithTheFileNamedAndNeverStarted) {
    LevelData level(GetParam().text);
    auto problem = level.Problem();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(GetParam().problem), std::string::npos) << *problem;

    auto& game = MakeGame({testing_support::kCatAct, GetParam().text});
    EXPECT_FALSE(game.StartLevel(1));
    EXPECT_FALSE(game.CurrentActiveLevel);
    EXPECT_TRUE(log.Contains("level file level_2.json is refused"));
    EXPECT_TRUE(game.levelSaveDatas.empty());
    EXPECT_FALSE(game.StartLevel(7));
}

// The problem texts are fragments, so the rest of each message may vary. OffTheBoard runs CAT down
// to row 2 of a one-row board; CrossingsDisagree puts C and A on the same cell (0, 0).
const BrokenCase kBroken[] = {

    BrokenCase{"NotJson", "CAT ACT", "not a JSON object"},
    BrokenCase{"Empty", "", "not a JSON object"},
    BrokenCase{"NoRows", R"({"letters":"CAT","rowCount":0,"colCount":3,"words":[{"word":"CAT"}]})", "board"},
    BrokenCase{"OffTheBoard",
               R"({"letters":"CAT","rowCount":1,"colCount":3,"words":[{"word":"CAT","vertical":true}]})",
               "leaves the board"},
    BrokenCase{"NegativeStart",
               R"({"letters":"CAT","rowCount":3,"colCount":3,"words":[{"word":"CAT","colIndex":-1}]})",
               "leaves the board"},
    BrokenCase{"TwoLetterWheel", R"({"letters":"AT","rowCount":1,"colCount":2,"words":[{"word":"AT"}]})",
               "wheel has 2"},
    BrokenCase{"EightLetterWheel",
               R"({"letters":"ABCDEFGH","rowCount":1,"colCount":3,"words":[{"word":"CAB"}]})", "wheel has 8"},
    BrokenCase{"NoWords", R"({"letters":"CAT","rowCount":3,"colCount":3,"words":[]})", "no words"},
    BrokenCase{
        "RepeatedWord",
        R"({"letters":"CAT","rowCount":3,"colCount":3,"words":[{"word":"CAT"},{"word":"CAT","rowIndex":2}]})",
        "appears twice"},
    BrokenCase{
        "CrossingsDisagree",
        R"({"letters":"CAT","rowCount":3,"colCount":3,"words":[{"word":"CAT"},{"word":"ACT","vertical":true}]})",
        "disagrees"},
};

INSTANTIATE_TEST_SUITE_P(Levels, BrokenLevelTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return info.param.name; });

}  // namespace
