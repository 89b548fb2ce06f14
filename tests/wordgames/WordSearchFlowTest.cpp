/*
 * Plays word search as a player would, on the running game: from the hub through the map and the
 * game selector to the board, with pointer drags as input and visible texts, rendered pixels and
 * stored files as results. The fixture's helpers carry that path: one opens the scene, one turns a
 * cell into a screen point, one drags along a word, and two read back what was written to disk.
 * The hub has to be up before the scene can be opened, and a drag needs an active board on the
 * game manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Language.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLocalProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"
#include "wordgames/wordsearch/CharacterGrid.h"
#include "wordgames/wordsearch/GameManager.h"
#include "wordgames/wordsearch/WordList.h"

namespace {

using engine::Json;
using engine::JsonValue;
using Vesko::WordSearch::Cell;
using Vesko::WordSearch::CharacterGrid;
using Vesko::WordSearch::GameManager;

// A failed ASSERT inside one of these helpers marks the test as failed but returns from the helper
// alone, so the calling test runs on to its own next check.
class WordSearchFlowTest : public testing_support::RealGameTest {
protected:
    // Decompresses the level file and picks out the word search part. Text that cannot be
    // decompressed, a root that is not an object and a missing section all give a null value, so a
    // caller checks is_object() before looking inside.
    JsonValue StoredSection() const {
        // Binary mode keeps the compressed bytes from being altered by newline translation.
        std::ifstream in(game.DataFile("files/PlayerLevel.json"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto text = Nilo::LocalSaveFunctions::DecompressString(bytes.str());
        if (!text) return nullptr;
        auto root = Json::Parse(*text).value;
        return root.is_object() && root.contains("wordsearch") ? root["wordsearch"] : JsonValue();
    }
    // Unlike the level file, the preferences are plain JSON text and are parsed without a
    // decompression step.
    JsonValue StoredPrefs() const {
        std::ifstream in(game.DataFile("persistent/prefs.json"));
        std::stringstream text;
        text << in.rdbuf();
        return Json::Parse(text.str()).value;
    }
    void OpenWordSearch() {
        // The label is looked up through the localization, so the same tap works in whichever
        // language is set.
        ASSERT_TRUE(game.TapText(Nilo::LocalizationExtensions::GetLocalizedText("map_school")))
            << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Words/WordSearch/Play"));
        game.StepSeconds(3);
        ASSERT_EQ(game.ActiveScene(), "Word");
        ASSERT_TRUE(GameManager::Instance());
    }
    // Gives the centre of the cell's letter on screen. A cell without an item fails the test but
    // still returns the zero point, so the caller can carry on without a null pointer.
    engine::Vec2 OnScreen(Cell cell) {
        auto* item = GameManager::Instance()->characterGrid->ItemAt(cell);
        EXPECT_TRUE(item) << cell.row << "," << cell.col;
        return item ? engine::RectTransform::Of(item->gameObject())->WorldCenter() : engine::Vec2{};
    }
    // The mouse drags along the word's placement, from its first letter to its last.
    void DragWord(const std::string& word, const std::string& picture = {}) {
        auto game_ = GameManager::Instance();
        const auto* placement = game_->ActiveBoard->FindPlacement(word);
        ASSERT_TRUE(placement) << word;
        // Both ends are worked out before the pointer goes down: the release may complete the
        // board, and the placement belongs to that board.
        const engine::Vec2 from = OnScreen(placement->startingPosition), to = OnScreen(placement->EndCell());
        auto& host = game.host();
        host.PointerDown(from);
        game.Step();
        // Eight equal moves with a step after each, so the grid sees a gliding pointer and not a
        // jump. At k = 4 the pointer is halfway, at k = 8 exactly on the last letter.
        for (int k = 1; k <= 8; ++k) {
            host.PointerMove(from + (to - from) * (k / 8.0f));
            game.Step();
        }
        // The picture is taken before the release, while the selecting bar is still on the board.
        if (!picture.empty()) {
            EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + picture));
        }
        host.PointerUp(to);
        game.Step();
    }
};

// Follows one player over two boards and a restart. The order matters: the first board's lesson
// must be finished to reach the second, and the window is closed before the files are read and the
// game is started again.
TEST_F(WordSearchFlowTest, TheFirstBoardByTheHandsOrderThenOneWordOfTheSecondIsKeptOnDisk) {
    game.StartToHub();
    OpenWordSearch();
    auto manager = GameManager::Instance();
    CharacterGrid& grid = *manager->characterGrid;
    ASSERT_EQ(manager->ActiveBoard->words.size(), 3u);
    EXPECT_TRUE(game.SeesText("Animals")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Drag across the letters to find the word the hand shows!"))
        << game.VisibleTextList();
    EXPECT_TRUE(
        testing_support::UiDriver::Find("WordCanvas/WordContainer/WordSearch/Grid/WordSearchFute/Hand"));
    // Remembered before any word is found, so that the reward can be checked as a difference,
    // whatever a new player starts with.
    const int goldBefore = Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES);

    // Out of the hand's order a board word does not count yet.
    const std::string second = manager->ActiveBoard->words[1];
    DragWord(second);
    EXPECT_TRUE(manager->ActiveBoard->foundWords.empty());
    for (int step = 0; step < 3; ++step) {
        // The hand's word is asked for anew in each round, since finding one word moves the lesson
        // on to the next.
        const std::string word = grid.GetWord(0);
        SCOPED_TRACE(word);
        if (step == 0) {
            game.StepSeconds(1.2);  // the hand on its way along the first word
            EXPECT_TRUE(
                game.host().RenderFrame().WritePng(::testing::TempDir() + "wordsearch_first_board.png"));
        }
        DragWord(word, step == 1 ? "wordsearch_dragging.png" : "");
        // The third word completes the board, which may then no longer be the active one, so the
        // found state is checked for the first two words only.
        EXPECT_TRUE(manager->ActiveBoard == nullptr || step == 2 || manager->ActiveBoard->IsFound(word));
        game.StepSeconds(0.3);
    }
    // Level and gold notes are already booked here, before the completion popup is waited for.
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordSearch), 1);
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES), goldBefore + 10);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Level 1 complete!"); }, 5))
        << game.VisibleTextList();
    EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + "wordsearch_complete.png"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 12)) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play level 2"));
    game.StepSeconds(1);
    EXPECT_FALSE(game.SeesText("Level 1 complete!"));
    ASSERT_EQ(manager->ActiveBoard->Category, "Food");
    const std::size_t words = manager->ActiveBoard->words.size();

    // The second board teaches the single hint: the board rests under a veil until it is tapped,
    // and the lesson paid for the first use.
    EXPECT_TRUE(game.SeesText("Stuck? This hint shows the first letter of a word."))
        << game.VisibleTextList();
    // The last word is dragged because the hint is going to reveal a letter of the first one; the
    // two results can then be told apart in the stored board.
    const std::string found = manager->ActiveBoard->words.back();
    DragWord(found);
    EXPECT_FALSE(manager->ActiveBoard->IsFound(found));
    // The lesson's gift is exactly the price of one hint, so the balance goes from 100 to 0 on the
    // first use.
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER), 100);
    ASSERT_TRUE(game.ui().Tap("WordCanvas/WordContainer/WordSearch/Hints/SingleHint/Currency"));
    game.StepSeconds(0.5);
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER), 0);
    ASSERT_EQ(manager->ActiveBoard->highlightedLetters.size(), 1u);
    EXPECT_EQ(manager->ActiveBoard->highlightedLetters[0].second.Word, manager->ActiveBoard->words[0]);
    DragWord(found);
    ASSERT_TRUE(manager->ActiveBoard->IsFound(found));
    game.StepSeconds(1.5);
    game.CloseWindow();

    // Read after the window is closed, so these checks cover what a later start will find and not
    // what is in memory.
    const JsonValue section = StoredSection();
    ASSERT_TRUE(section.is_object()) << section.dump();
    EXPECT_EQ(section["last_completed_level_number"], 1);
    ASSERT_TRUE(section.contains("board"));
    EXPECT_EQ(section["board"]["foundWords"], JsonValue::array({found}));
    EXPECT_EQ(section["board"]["words"].size(), words);
    ASSERT_EQ(section["board"]["highlights"].size(), 1u);
    EXPECT_EQ(section["board"]["highlights"][0]["word"], section["board"]["words"][0]);
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    EXPECT_EQ((*profile)["_MainGameData"]["WordSearch"]["Level"], 1);
    // Each of the three lesson words moved the index on by one, from 0 to 3.
    EXPECT_EQ(StoredPrefs()["ints"]["WS_Index"], 3);

    // A second start shows the board with its word found.
    game.StartToHub();
    OpenWordSearch();
    // The manager is fetched again because the second start builds its own; the earlier pointer
    // belongs to the closed run.
    manager = GameManager::Instance();
    ASSERT_TRUE(manager->ActiveBoard->IsFound(found));
    auto item = manager->wordList->wordListItems.at(found);
    EXPECT_TRUE(item->foundIndicator->activeInHierarchy());
    EXPECT_EQ(manager->characterGrid->highlights.size(), 2u);  // the found word and the revealed letter
    EXPECT_FALSE(game.SeesText("Stuck? This hint shows the first letter of a word."))
        << "a resumed board has no lesson";
    const auto texts = game.VisibleTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("Level 2") != std::string::npos;
    })) << game.VisibleTextList();
    game.CloseWindow();
}

// A found word's bar stands out from the board it lies on: between its first two letters (where
// no letter is drawn) the board takes a stronger colour, clearly another one, at the bars' usual
// opacity.
TEST_F(WordSearchFlowTest, EachFoundWordsBarStandsOutFromTheBoard) {
    game.StartToHub();
    OpenWordSearch();
    auto manager = GameManager::Instance();
    // A precondition: the colour limits below are meant for bars drawn at half opacity.
    ASSERT_FLOAT_EQ(Nilo::App::m_PlayerLocalProfile->_WordSearchOpacity, 0.5f);
    // The spread between the strongest and weakest channel as a share of the strongest:
    // 200,100,100 gives 0.5, any grey gives 0. Black is answered separately, as it would divide by
    // zero.
    auto saturation = [](engine::Color32 c) {
        const int top = std::max({c.r, c.g, c.b}), bottom = std::min({c.r, c.g, c.b});
        return top == 0 ? 0.0f : static_cast<float>(top - bottom) / static_cast<float>(top);
    };
    for (int step = 0; step < 3; ++step) {
        const std::string word = manager->characterGrid->GetWord(0);
        SCOPED_TRACE(word);
        const auto* placement = manager->ActiveBoard->FindPlacement(word);
        ASSERT_TRUE(placement);
        const Cell first = placement->startingPosition, last = placement->EndCell();
        // Steps one cell from the first letter towards the last by adding the sign of each
        // difference. From row 3 to row 1 this is 3 + 0 - 1 = 2; an equal row or column stays as
        // it is.
        const Cell second{first.row + (last.row > first.row) - (last.row < first.row),
                          first.col + (last.col > first.col) - (last.col < first.col)};
        const engine::Vec2 between = (OnScreen(first) + OnScreen(second)) * 0.5f;
        auto sample = [&] {
            return game.host().RenderFrame().GetPixel(static_cast<int>(between.x),
                                                      static_cast<int>(between.y));
        };
        // The lesson's hand glides over the word: out of the way for the board's own colour.
        engine::GameObject* hand =
            testing_support::UiDriver::Find("WordCanvas/WordContainer/WordSearch/Grid/WordSearchFute/Hand");
        // The hand is hidden for this one sample and then put back as it was, so that the drag
        // runs under the lesson's usual conditions.
        const bool handShown = hand && hand->activeSelf();
        if (hand) hand->SetActive(false);
        // Has to be sampled before the drag, because afterwards the bar covers this very pixel.
        const engine::Color32 board = sample();
        if (hand) hand->SetActive(handShown);
        DragWord(word);
        game.StepFrames(2);
        ASSERT_TRUE(manager->ActiveBoard == nullptr || manager->ActiveBoard->IsFound(word));
        const engine::Color32 bar = sample();
        // Straight-line distance in RGB. A difference of 40 in every channel gives about 69.3 and
        // just misses the limit of 70, so a slight tint is not enough.
        const float distance =
            std::hypot(static_cast<float>(bar.r - board.r), static_cast<float>(bar.g - board.g),
                       static_cast<float>(bar.b - board.b));
        EXPECT_GT(saturation(bar), saturation(board) + 0.05f)
            << int(bar.r) << "," << int(bar.g) << "," << int(bar.b) << " on " << int(board.r) << ","
            << int(board.g) << "," << int(board.b);
        EXPECT_GE(distance, 70) << int(bar.r) << "," << int(bar.g) << "," << int(bar.b);
        game.StepSeconds(0.3);
    }
}

// In every language, for a new player: the cat's lesson and the top bar keep their texts in place.
TEST_F(WordSearchFlowTest, InEveryLanguageTheFirstBoardKeepsItsTextsInPlace) {
    testing_support::InEachLanguage(
        game, 0.5,
        [&] {
            // Each language opens the scene from the hub, gives the texts a second to settle and
            // quits at the end, so that no board is carried into the next language.
            OpenWordSearch();
            game.StepSeconds(1);
            const auto spilling = game.SpillingTexts("WordCanvas");
            EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
            game.Quit();
        },
        [&] { testing_support::NewPlayerOnTheHub(game); });
}

}  // namespace
