/*
 * Holds the shipped word game levels to their rules: each must be playable, the first must fit its
 * tutorial, and the generator must still give the same files. The fixture loads the level names,
 * level texts and word list once for all the tests here. Word lists that feed the generator or the
 * blocked check go through one line reader, while shipped files are read whole so that they can be
 * compared byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levelgen/LevelGenerator.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Strings.h"
#include "wordgames/LoadExtraWordsWorker.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/LevelData.h"

namespace {

using engine::Assets;

const std::filesystem::path kBlockList =
    std::filesystem::path(TAMBREL_SOURCE_DIR) / "tools/wordconnect_blocklist.txt";

// Skips empty lines and lines that begin with #. A file that cannot be opened gives an empty list,
// not an error.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the containers it fills are static and
    // shared; a test that changed them would change what the next one sees.
    static void SetUpTestSuite() {
        WordConnect::GameController::LoadLevelFiles(Assets::Path("wordgames/wordconnect"), names, texts);
        auto list = engine::Files::ReadAll(Assets::Path("wordgames/words.txt"));
        ASSERT_TRUE(list);
        Nilo::LoadExtraWordsWorker::AddWords(*list, words);
    }
    static inline std::vector<std::string> names, texts;
    static inline Nilo::LoadExtraWordsWorker::WordSet words;
};

TEST_F(ShippedLevelsTest, EveryLevelIsPlayableAndMadeOfRealWordsFromItsWheel) {
    ASSERT_GE(texts.size(), 200u);
    const auto blocked = Lines(kBlockList);
    std::set<std::string> ids;
    // Starting from 3 makes three letters the least for the first wheel too. Equal sizes pass: 3,
    // 3, 4 is fine, but 4, 3 is not.
    int previousWheel = 3;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(names[i]);
        WordConnect::LevelData level(texts[i]);
        auto problem = level.Problem();
        ASSERT_FALSE(problem) << *problem;
        EXPECT_TRUE(ids.insert(level.Id()).second) << "repeated id " << level.Id();
        const std::string letters = level.Letters();
        EXPECT_EQ(letters, engine::Strings::ToUpper(letters));
        EXPECT_GE(static_cast<int>(letters.size()), previousWheel);  // wheels only grow
        previousWheel = static_cast<int>(letters.size());
        EXPECT_GE(level.Words().size(), i == 0 ? 2u : 3u);
        EXPECT_LE(level.Words().size(), 8u);
        for (const auto& word : level.Words()) {
            SCOPED_TRACE(word.Word);
            EXPECT_GE(word.Length(), 3);
            const std::string lower = engine::Strings::ToLower(word.Word);
            EXPECT_EQ(word.Word, engine::Strings::ToUpper(word.Word));
            EXPECT_TRUE(words.contains(lower));
            EXPECT_EQ(std::find(blocked.begin(), blocked.end(), lower), blocked.end());
            // A fresh copy for each word, from which each letter used is erased, so a letter
            // serves only as often as the wheel holds it: a word with two Es fails on a wheel with
            // one.
            std::string wheel = letters;
            for (char c : word.Word) {
                auto at = wheel.find(c);
                ASSERT_NE(at, std::string::npos) << "not on the wheel: " << c;
                wheel.erase(at, 1);
            }
            for (int coin : word.CoinIndices) EXPECT_TRUE(coin >= 0 && coin < word.Length());
        }
    }
    EXPECT_EQ(names.front(), "level_0001.json");
}

TEST_F(ShippedLevelsTest, LevelOneIsTheTutorialPairInTheOrderTheHandsTraceIt) {
    WordConnect::LevelData level(texts.front());
    ASSERT_EQ(level.Words().size(), 2u);
    const std::string letters = level.Letters();
    ASSERT_EQ(letters.size(), 3u);
    // The first hand traces the letters as they stand; the second starts at the second letter.
    EXPECT_EQ(level.Words()[1].Word, letters);
    const std::string swapped{letters[1], letters[0], letters[2]};
    EXPECT_EQ(level.Words()[0].Word, swapped);
    bool crossing = false;
    for (const auto& word : level.Words())
        for (int i = 0; i < word.Length(); ++i) {
            // Asks for a word of the other direction on the same cell; one such cell anywhere
            // proves that the pair crosses.
            const auto* other = level.GetLevelWordData(!word.IsVerticalOnBoard, word.RowOf(i), word.ColOf(i));
            crossing = crossing || other != nullptr;
        }
    EXPECT_TRUE(crossing);
}

TEST_F(ShippedLevelsTest, TheGeneratorRemakesTheShippedFilesByteForByte) {
    levelgen::Options options;
    options.words = Lines(Assets::Path("wordgames/words.txt"));
    for (const auto& word : Lines(kBlockList)) options.blocked.insert(word);
    auto dictionary = engine::Files::ReadAll(Assets::Path("wordgames/dictionary/entries.tsv"));
    ASSERT_TRUE(dictionary);
    options.defined = levelgen::DictionaryWords(*dictionary);
    const auto files = levelgen::Generate(options);
    // With 200 levels shipped, for example, 199 generated levels and the one list make 200 files,
    // so the counts agree.
    ASSERT_EQ(files.size(), texts.size());  // levels 2.. and the list, which names level 1 too
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        auto shipped = engine::Files::ReadAll(Assets::Path("wordgames/wordconnect/" + file.name));
        ASSERT_TRUE(shipped);
        EXPECT_TRUE(*shipped == file.text);
    }
}

}  // namespace
