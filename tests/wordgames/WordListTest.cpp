/*
 * Checks how the extra-word list gets from a text file into a set that answers look-ups. Table
 * cases feed text straight to the line parser; the fixture tests run the whole path, where
 * entering a scene object starts a background worker, a later frame publishes its outcome and
 * Contains then answers. The worker pointer, the published set and the init flag are static state
 * shared by manager and loader, so tests step frames until the worker is gone before judging the
 * result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"
#include "wordgames/LoadExtraWordsWorker.h"
#include "wordgames/WordFunctions.h"
#include "wordgames/WordManager.h"

namespace {

using Nilo::LoadExtraWordsWorker;
using Nilo::WordFunctions;
using Nilo::WordManager;

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> words;
};

class WordLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(WordLinesTest, EachLineGivesItsTrimmedLowerCaseWord) {
    LoadExtraWordsWorker::WordSet words;
    LoadExtraWordsWorker::AddWords(GetParam().text, words);
    // Both sides are sets, so line order and repeats do not count: four lines that all spell cat
    // must leave one entry.
    EXPECT_EQ(words, LoadExtraWordsWorker::WordSet(GetParam().words.begin(), GetParam().words.end()));
}

// A carriage return is dropped wherever it stands, not just at a line end: "ca\rt" comes out as
// cat.
INSTANTIATE_TEST_SUITE_P(
    LineForms, WordLinesTest,
    ::testing::Values(LinesCase{"LineFeeds", "cat\ndog\nbird", {"cat", "dog", "bird"}},
                      LinesCase{"WindowsLineEndings", "cat\r\ndog\r\nbird\r\n", {"cat", "dog", "bird"}},
                      LinesCase{"Padding", "  cat \n\tdog\t\n bird", {"cat", "dog", "bird"}},
                      LinesCase{"Capitals", "Cat\nDOG\nbIrD", {"cat", "dog", "bird"}},
                      LinesCase{"Duplicates", "cat\nCat\ncat \ncat", {"cat"}},
                      LinesCase{"EmptyLines", "\n\ncat\n\r\n   \ndog\n\n", {"cat", "dog"}},
                      LinesCase{"CarriageReturnInside", "ca\rt\n", {"cat"}}),
    [](const auto& info) { return info.param.name; });

class WordManagerTest : public testing_support::EngineTest {
protected:
    std::filesystem::path WriteList(const std::string& text) {
        auto path = dataDir / "words.txt";
        // Binary mode keeps \r\n as written, and the temporary stream closes at the end of this
        // statement, so the text is in the file before a worker reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    WordManager* Enter(const std::filesystem::path& file) {
        auto* go = engine::GameObject::Create("WordManager");
        // Inactive until wordFile is set, so the manager does not start up without its path.
        go->SetActive(false);
        auto* manager = go->AddComponent<WordManager>();
        manager->wordFile = file;
        go->SetActive(true);
        return manager;
    }
    // Frames until the worker thread is done and its outcome published; false when it never is.
    bool StepUntilIdle() {
        for (int i = 0; i < 5000 && WordFunctions::loadExtraWordsWorker; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An empty worker pointer means finished, not successful; a failed read clears it too.
        return !WordFunctions::loadExtraWordsWorker;
    }
};

TEST_F(WordManagerTest, TheSetArrivesOnALaterFrameAndThenAnswersInLowerCase) {
    Enter(WriteList("Cat\r\n  dog \nbird\n"));
    EXPECT_FALSE(WordManager::allWords);  // never on the frame that started it
    EXPECT_FALSE(WordManager::Contains("cat"));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(WordManager::allWords);
    EXPECT_EQ(WordManager::allWords->size(), 3u);
    EXPECT_TRUE(WordManager::Contains("CAT"));
    EXPECT_TRUE(WordManager::Contains("dog"));
    EXPECT_FALSE(WordManager::Contains("cow"));
}

TEST_F(WordManagerTest, AFailedReadPublishesNothingAndTheNextVisitTriesAgain) {
    // A file that vanishes between the scene's check and the worker's read.
    WordManager::init = true;
    // With init already true this entry starts no load. Otherwise LoadWordFile below would meet a
    // running worker and keep it, and the unreadable path would not be tried.
    Enter(WriteList("cat\n"));
    WordFunctions::LoadWordFile(dataDir / "nowhere" / "words.txt");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(WordManager::allWords);
    // The cleared flag is what lets the second Enter load the list.
    EXPECT_FALSE(WordManager::init);
    EXPECT_TRUE(log.Contains("Word list: loading failed"));

    Enter(WriteList("cat\n"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(WordManager::Contains("cat"));
}

TEST_F(WordManagerTest, AMissingWordFileIsLoggedAndStartsNothing) {
    Enter(dataDir / "missing.txt");
    EXPECT_FALSE(WordFunctions::loadExtraWordsWorker);
    EXPECT_FALSE(WordManager::init);
    EXPECT_TRUE(log.Contains("no word file"));
}

TEST_F(WordManagerTest, ReEnteringTheSceneStartsNoSecondThread) {
    const auto file = WriteList("cat\n");
    Enter(file);
    auto first = WordFunctions::loadExtraWordsWorker;
    ASSERT_TRUE(first);
    Enter(file);
    WordFunctions::LoadWordFile(file);
    EXPECT_EQ(WordFunctions::loadExtraWordsWorker, first);
    ASSERT_TRUE(StepUntilIdle());
    auto published = WordManager::allWords;
    Enter(file);
    EXPECT_FALSE(WordFunctions::loadExtraWordsWorker);
    EXPECT_EQ(WordManager::allWords, published);
}

}  // namespace
