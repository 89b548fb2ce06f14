/*
 * Checks the word-search board as data, the geometry of dragging over it, and the board files the
 * game ships. Board tests send JSON text through reading, the consistency check and writing back;
 * geometry tests compare static grid functions with tables of worked positions. The shipped files
 * are loaded once for their suite, searched letter by letter for each listed word, and compared
 * with what the generator makes from its word sources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "wordgames/WordSearchTest.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordsearch/Board.h"
#include "wordgames/wordsearch/CharacterGrid.h"
#include "wordsearchgen/BoardGenerator.h"

namespace {

using engine::Json;
using engine::JsonValue;
using Vesko::WordSearch::Board;
using Vesko::WordSearch::Cell;
using Vesko::WordSearch::CharacterGrid;

// Judges nothing: parse errors and inconsistent boards pass through, and a test that cares calls
// Problem() on the result.
Board Read(const std::string& text) {
    Board board;
    board.FromJson(Json::Parse(text).value);
    return board;
}

TEST(WordSearchBoardTest, AShippedBoardWritesBackTheTextItRead) {
    auto text = engine::Files::ReadAll(engine::Assets::Path("wordgames/wordsearch/board_0001.json"));
    ASSERT_TRUE(text);
    Board board = Read(*text);
    EXPECT_FALSE(board.Problem());
    // The shipped files must keep two-space indentation, the writer's key order and one final
    // newline, or this comparison fails.
    EXPECT_EQ(board.ToJson().dump(2) + "\n", *text);
    // With progress: found words and revealed letters keep the order they came in.
    board.AddFound(board.words[2]);
    // Word 2 went in before word 0, and cell (4,4) goes in before (0,0), so storage that sorted
    // its entries would fail the order checks below.
    board.AddFound(board.words[0]);
    board.SetHighlight({4, 4}, Board::HighlightData("X", nullptr));
    board.SetHighlight({0, 0}, Board::HighlightData(board.words[1], nullptr));
    board.extraWords = {"tea", "eat"};
    const std::string saved = board.ToJson().dump();
    const Board again = Read(saved);
    EXPECT_EQ(again.foundWords, (std::vector<std::string>{board.words[2], board.words[0]}));
    ASSERT_EQ(again.highlightedLetters.size(), 2u);
    EXPECT_EQ(again.highlightedLetters[0].first, (Cell{4, 4}));
    EXPECT_EQ(again.highlightedLetters[1].second.Word, board.words[1]);
    EXPECT_EQ(again.extraWords, board.extraWords);
    EXPECT_EQ(again.ToJson().dump(), saved);
}

TEST(WordSearchBoardTest, KeysLeftOutAndTheirDefaults) {
    const Board empty = Read(R"({"rows":1,"cols":1,"boardCharacters":[["QU"]],
        "highlights":[{"row":0,"col":0}]})");
    EXPECT_TRUE(empty.words.empty());
    // -1 stands for a difficulty that was not given, and ToJson then leaves the key out. Empty
    // word lists are left out as well, while extraWords is written even when empty.
    EXPECT_EQ(empty.difficultyIndex, -1);
    EXPECT_EQ(empty.boardCharacters[0][0], 'Q');  // a longer cell text gives its first letter
    ASSERT_EQ(empty.highlightedLetters.size(), 1u);
    EXPECT_EQ(empty.highlightedLetters[0].second.Word, "");
    const JsonValue written = empty.ToJson();
    EXPECT_FALSE(written.contains("words"));
    EXPECT_FALSE(written.contains("foundWords"));
    EXPECT_FALSE(written.contains("difficultyIndex"));
    EXPECT_TRUE(written["extraWords"].is_array());
    std::vector<std::string> keys;
    const JsonValue full = Read(testing_support::kBoard).ToJson();
    for (const auto& [key, value] : full.items()) keys.push_back(key);
    // Compared as a vector, so the order counts too: keys must come out as they were put in, not
    // alphabetically.
    EXPECT_EQ(keys, (std::vector<std::string>{"category", "rows", "cols", "words", "boardCharacters",
                                              "highlights", "extraWords", "wordPlacements"}));
}

TEST(WordSearchBoardTest, CellsAreValuesWithTheirHash) {
    EXPECT_EQ((Cell{2, 3}), (Cell{2, 3}));
    EXPECT_NE((Cell{2, 3}), (Cell{3, 2}));
    // The expected values follow 8993 + 23 * row + col: 8993 + 46 + 3 = 9042, and 8993 + 69 + 2 =
    // 9064 for the swapped cell. With the largest row the sum is done unsigned, where overflow is
    // defined; it wraps to 2147492618, which is -2147474678 as a signed 32-bit number.
    EXPECT_EQ((Cell{2, 3}).Hash(), 9042);
    EXPECT_EQ((Cell{3, 2}).Hash(), 9064);
    EXPECT_EQ((Cell{0, 0}).Hash(), 8993);
    // Wrapping, as a 32-bit integer does.
    EXPECT_EQ((Cell{2147483647, 0}).Hash(), static_cast<std::int32_t>(8993u + 23u * 2147483647u));
    // The row step comes before the column step here, whereas BoardText takes the horizontal step
    // first. Three letters make two steps: row 4 - 2 = 2, column 1 + 2 = 3.
    Board::WordPlacement up{"TEA", {4, 1}, -1, 1};
    EXPECT_EQ(up.EndCell(), (Cell{2, 3}));  // (length - 1) rows up and columns right
}

TEST(WordSearchBoardTest, BoardsThatDoNotHoldTogetherAreRefused) {
    using testing_support::BoardText;
    const std::vector<std::string> grid = {"CAT", "XYZ"};
    struct Case {
        const char* what;
        std::string text;
    };
    // Only the presence of a problem is checked, not which one, so a new case should have no
    // second fault that could hide the one it is named for. "off the grid" starts CAT in column 1
    // of 3 and would need column 3; "misspelt" points at the row that reads XYZ.
    const std::vector<Case> cases = {
        {"no grid", R"({"words":["CAT"]})"},
        {"rows short", R"({"rows":3,"cols":3,"words":["CAT"],"boardCharacters":[["C","A","T"]],
            "wordPlacements":[{"word":"CAT","row":0,"col":0,"h":1,"v":0}]})"},
        {"ragged row", R"({"rows":2,"cols":3,"words":["CAT"],"boardCharacters":[["C","A","T"],["X"]],
            "wordPlacements":[{"word":"CAT","row":0,"col":0,"h":1,"v":0}]})"},
        {"empty cell", R"({"rows":1,"cols":3,"words":["CAT"],"boardCharacters":[["C","","T"]],
            "wordPlacements":[{"word":"CAT","row":0,"col":0,"h":1,"v":0}]})"},
        {"off the grid", BoardText(grid, {{"CAT", 0, 1, 1, 0}})},
        {"misspelt", BoardText(grid, {{"CAT", 1, 0, 1, 0}})},
        {"no direction", BoardText(grid, {{"CAT", 0, 0, 0, 0}})},
        {"word without placement",
         R"({"rows":1,"cols":3,"words":["CAT","DOG"],"boardCharacters":[["C","A","T"]],
            "wordPlacements":[{"word":"CAT","row":0,"col":0,"h":1,"v":0}]})"},
        {"found word not on it", R"({"rows":1,"cols":3,"words":["CAT"],"boardCharacters":[["C","A","T"]],
            "wordPlacements":[{"word":"CAT","row":0,"col":0,"h":1,"v":0}],"foundWords":["DOG"]})"},
        {"revealed letter off it", R"({"rows":1,"cols":3,"words":["CAT"],"boardCharacters":[["C","A","T"]],
            "wordPlacements":[{"word":"CAT","row":0,"col":0,"h":1,"v":0}],"highlights":[{"row":5,"col":0}]})"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Read(c.text).Problem()) << c.what;
    // The counterpart on the same grid: two words may share all their cells when read in opposite
    // directions.
    EXPECT_FALSE(Read(BoardText(grid, {{"CAT", 0, 0, 1, 0}, {"TAC", 0, 2, -1, 0}})).Problem());
}

TEST(WordSearchGeometryTest, ADragSnapsToAStraightLineAndStaysOnTheBoardSideways) {
    struct Case {
        Cell start, target, end;
        int cols;
    };
    // The longer of the two distances sets the length of a snapped diagonal: (0,0) to (2,1)
    // becomes (2,2). At a side edge row and column are shortened together, so the line stays
    // diagonal: from (0,3) towards (2,4) the end would be (2,5), and with 5 columns it is cut to
    // (1,4). SnapEnd is given no row count, so it cannot hold a line to the bottom edge.
    const std::vector<Case> cases = {
        {{0, 0}, {2, 1}, {2, 2}, 5},  // nearer the diagonal
        {{0, 0}, {3, 1}, {3, 0}, 5},  // nearer the column
        {{0, 0}, {1, 3}, {0, 3}, 5},  // nearer the row
        {{0, 0}, {2, 2}, {2, 2}, 5},  // already straight
        {{0, 0}, {4, 0}, {4, 0}, 5}, {{0, 0}, {0, 4}, {0, 4}, 5},
        {{2, 2}, {0, 1}, {0, 0}, 5},  // up and to the left
        {{0, 3}, {2, 4}, {1, 4}, 5},  // the diagonal would leave on the right: cut at the edge
        {{0, 1}, {2, 0}, {1, 0}, 5},  // and on the left
        {{4, 3}, {2, 4}, {3, 4}, 5},  // upwards past the right edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterGrid::SnapEnd(c.start, c.target, c.cols), c.end)
            << "(" << c.start.row << "," << c.start.col << ") to (" << c.target.row << "," << c.target.col
            << ")";
    // Both ends are included, in order from the start, and a drag that has not left its first cell
    // still gives that one cell.
    EXPECT_EQ(CharacterGrid::LineCells({3, 0}, {0, 3}), (std::vector<Cell>{{3, 0}, {2, 1}, {1, 2}, {0, 3}}));
    EXPECT_EQ(CharacterGrid::LineCells({1, 1}, {1, 1}), (std::vector<Cell>{{1, 1}}));
}

TEST(WordSearchGeometryTest, ABarReachesHalfAThicknessBeyondBothLettersInEveryDirection) {
    const float step = 100, thickness = 80, spriteHeight = 100;
    struct Case {
        int dr, dc;
        float rotation;
    };
    // Grid rows go down the screen: a row step is -100 in y.
    const std::vector<Case> cases = {{0, 1, 0},    {1, 1, -45},   {1, 0, -90}, {1, -1, -135},
                                     {0, -1, 180}, {-1, -1, 135}, {-1, 0, 90}, {-1, 1, 45}};
    // The scale is thickness over sprite height, 80 / 100 = 0.8, and it applies to the length as
    // well, so size.x has to be larger than the length on screen. Two steps to the right cover
    // 200, the bar shows 200 + 80 = 280, and size.x is 280 / 0.8 = 350. Straight left is expected
    // as 180, not -180.
    for (const Case& c : cases) {
        const engine::Vec2 start{50, -50}, end{50 + 2 * c.dc * step, -50 - 2 * c.dr * step};
        const auto bar = CharacterGrid::BarGeometry(start, end, thickness, spriteHeight);
        const float distance = std::hypot(end.x - start.x, end.y - start.y);
        EXPECT_NEAR(bar.rotation, c.rotation, 1e-3) << c.dr << "," << c.dc;
        EXPECT_FLOAT_EQ(bar.scale, 0.8f);
        EXPECT_NEAR(bar.size.x * bar.scale, distance + thickness, 1e-3);
        EXPECT_FLOAT_EQ(bar.size.y, spriteHeight);
        EXPECT_NEAR(bar.position.x, (start.x + end.x) / 2, 1e-4);
        EXPECT_NEAR(bar.position.y, (start.y + end.y) / 2, 1e-4);
    }
    const auto dot = CharacterGrid::BarGeometry({10, 10}, {10, 10}, thickness, spriteHeight);
    EXPECT_EQ(dot.rotation, 0);
    EXPECT_NEAR(dot.size.x * dot.scale, thickness, 1e-4);
}

// ---- the shipped boards ----

class ShippedBoardsTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test; the tests share both vectors and only read them.
    // Entry i of names belongs to entry i of texts.
    static void SetUpTestSuite() {
        WordConnect::GameController::LoadLevelFiles(engine::Assets::Path("wordgames/wordsearch"), names,
                                                    texts);
    }
    static inline std::vector<std::string> names, texts;
};

// Tries each cell as a start in all eight directions. A palindrome is found from both ends and
// counts twice, so it could not pass the exactly-once test. The out parameter keeps the last match
// and is left untouched when there is none.
int Occurrences(const Board& board, const std::string& word, Cell* at) {
    int count = 0;
    const int len = static_cast<int>(word.size());
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.cols; ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    int i = 0;
                    // OnGrid must come before At, so that no letter is read outside the board.
                    while (i < len && board.OnGrid({r + dr * i, c + dc * i}) &&
                           board.At({r + dr * i, c + dc * i}) == word[i])
                        ++i;
                    if (i == len) {
                        ++count;
                        *at = {r, c};
                    }
                }
    return count;
}

TEST_F(ShippedBoardsTest, EveryBoardHidesEachWordExactlyOnceAtItsPlacement) {
    // Without this an empty folder would pass, as the loop below would check nothing.
    ASSERT_GE(texts.size(), 150u);
    EXPECT_EQ(Vesko::WordSearch::GameManager::ShippedLevelCount(), static_cast<int>(texts.size()));
    int previousSize = 5;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(names[i]);
        auto parsed = Json::Parse(texts[i]);
        ASSERT_TRUE(parsed.ok());
        Board board;
        board.FromJson(parsed.value);
        ASSERT_FALSE(board.Problem()) << *board.Problem();
        EXPECT_EQ(board.rows, board.cols);
        EXPECT_GE(board.rows, previousSize);  // boards only grow
        previousSize = board.rows;
        // A 5 by 5 board has index 0, a 10 by 10 board index 5.
        EXPECT_EQ(board.difficultyIndex, board.rows - 5);
        EXPECT_FALSE(board.Category.empty());
        EXPECT_GE(board.words.size(), 3u);
        for (const std::string& word : board.words) {
            SCOPED_TRACE(word);
            EXPECT_GE(word.size(), 3u);
            EXPECT_EQ(word.find(' '), std::string::npos);
            Cell at;
            EXPECT_EQ(Occurrences(board, word, &at), 1);
            // FindPlacement can be dereferenced because Problem() has already ruled out words
            // without a placement.
            EXPECT_EQ(at, board.FindPlacement(word)->startingPosition);
        }
    }
    EXPECT_EQ(names.front(), "board_0001.json");
}

TEST_F(ShippedBoardsTest, TheFirstBoardTeachesThreeWordsAcrossAndDown) {
    Board board = Read(texts.front());
    EXPECT_EQ(board.rows, 5);
    ASSERT_EQ(board.words.size(), 3u);
    for (const auto& p : board.wordPlacements)
        EXPECT_TRUE((p.horizontalDirection == 1 && p.verticalDirection == 0) ||
                    (p.horizontalDirection == 0 && p.verticalDirection == 1))
            << p.word;
    // The last boards are ten by ten with about ten words, in all eight directions.
    Board last = Read(texts.back());
    EXPECT_EQ(last.rows, 10);
    EXPECT_GE(last.words.size(), 8u);
}

TEST_F(ShippedBoardsTest, TheGeneratorRemakesTheShippedFilesByteForByte) {
    const std::filesystem::path wordnet = "/usr/share/wordnet";
    if (!std::filesystem::exists(wordnet / "index.noun"))
        GTEST_SKIP() << "WordNet (wordnet-base) is not installed";
    const std::filesystem::path source(TAMBREL_SOURCE_DIR);
    wordsearchgen::Options options;
    std::ifstream words(source / "assets/wordgames/words.txt");
    for (std::string line; std::getline(words, line);)
        if (!line.empty()) options.words.push_back(line);
    std::ifstream blocked(source / "tools/wordconnect_blocklist.txt");
    for (std::string line; std::getline(blocked, line);)
        if (!line.empty() && line[0] != '#') options.blocked.insert(line);
    // Built only after both lists are read, since the theme words are chosen with the known and
    // the blocked words at hand. A change to the word list, the blocklist or the generator that
    // alters its output calls for new shipped files.
    const std::unordered_set<std::string> known(options.words.begin(), options.words.end());
    options.themeWords = wordsearchgen::ReadWordNet(wordnet, known, options.blocked);
    const auto files = wordsearchgen::Generate(options);
    ASSERT_EQ(files.size(), texts.size() + 1);  // the boards and their list
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        auto shipped = engine::Files::ReadAll(source / "assets/wordgames/wordsearch" / file.name);
        ASSERT_TRUE(shipped);
        // Compared inside EXPECT_TRUE, so a mismatch reports the traced file name instead of
        // printing two whole files.
        EXPECT_TRUE(*shipped == file.text);
    }
}

}  // namespace
