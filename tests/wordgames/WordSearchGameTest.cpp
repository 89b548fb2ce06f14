/*
 * Checks the rules of word search on a game manager built directly from board texts, without
 * walking through the hub. A test sets the stored level and the clovers, makes the game, then
 * drags over cells or calls hints and compares the board, the balances, the lesson state and the
 * saved section. The stored level counts completed boards, so it is also the index of the board
 * that gets played. Preferences and the saved levels text outlive a game object, so tests that
 * make several games reset them in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Json.h"
#include "platform/system/PlayerPrefs.h"
#include "platform/system/Random.h"
#include "player/GameLevelController.h"
#include "services/AdRewardButton.h"
#include "services/RemoteConfigValues.h"
#include "wordgames/HintButtonHolder.h"
#include "wordgames/WordSearchTest.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordsearch/InfoCat.h"
#include "wordgames/wordsearch/WordList.h"
#include "wordgames/wordsearch/WordSearchFute.h"

namespace {

using engine::JsonValue;
using engine::PlayerPrefs;
using testing_support::BoardText;
using testing_support::kBoard;
using Vesko::WordSearch::Board;
using Vesko::WordSearch::Cell;
using Vesko::WordSearch::GameManager;

// The default board holds CAT along row 0, BEE along row 1 and DOG down column 4. ROW and OWL in
// row 2 and SUV in row 4 are not board words but count as bonus words.
class WordSearchGameTest : public testing_support::WordSearchTest {
protected:
    // Level and clovers are set before the game is made, because starting a board already acts on
    // them, for instance by topping up the clovers for a lesson. Without files the list is 60
    // copies of the same board, so a high stored level still has a board to play.
    GameManager& Game(int stored, int clovers = 0, std::vector<std::string> files = {}) {
        SetStoredLevel(stored);
        SetClovers(clovers);
        if (files.empty()) files.assign(60, kBoard);
        return MakeGame(std::move(files));
    }
    // Leaves the scene and comes back: the section is written, the game made again from it.
    GameManager& Reenter(GameManager& game, int clovers) {
        Nilo::PlayerLevels::_PlayerLevelsData = Vesko::SaveManager::Instance()->Save();
        // Copied first, since the list belongs to the game that is destroyed on the next line.
        std::vector<std::string> files = game.levelFiles;
        engine::Destroy(game.gameObject()->parent()->parent());
        // A step between destroying and making lets the old scene go before the new one is built.
        Step();
        SetClovers(clovers);
        return MakeGame(std::move(files));
    }
    static std::string CatSays(GameManager& game) { return game._InfoCat->_Text->text(); }
};

// The event carries true only for a newly found board word. Bonus words, repeats and unknown
// letters all report false, although a new bonus word does change the board and the balance.
TEST_F(WordSearchGameTest, ReleasesAreJudgedAsBoardWordsBonusWordsOrNothing) {
    auto& game = Game(5);
    auto& grid = *game.characterGrid;
    std::vector<bool> events;
    auto listen = grid.OnWordSelectedEvent.Subscribe([&](bool found) { events.push_back(found); });
    Board& board = *game.ActiveBoard;

    Select({0, 0}, {0, 2});  // CAT forwards
    EXPECT_TRUE(board.IsFound("CAT"));
    Select({3, 4}, {1, 4});  // DOG read backwards
    EXPECT_TRUE(board.IsFound("DOG"));
    // Handed straight to the manager and not dragged, so it adds no entry to the events collected
    // from the grid.
    EXPECT_EQ(game.OnWordSelected("GOD"), (std::pair<std::optional<std::string>, bool>{std::nullopt, false}));
    Select({0, 0}, {0, 2});  // CAT again: already found, nothing changes
    Select({0, 2}, {0, 0});  // TAC: not a known word
    EXPECT_EQ(board.foundWords, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_TRUE(board.extraWords.empty());

    Select({2, 0}, {2, 2});  // ROW, a word of the shared list: a bonus word, paid when found
    // Bonus words are kept in lower case, board words in upper case.
    EXPECT_EQ(board.extraWords, std::vector<std::string>{"row"});
    EXPECT_EQ(Clovers(), 5);
    EXPECT_NE(game._ExtraWords->extraWordsText->text().find('1'), std::string::npos);
    Select({2, 0}, {2, 2});  // again: the counter shakes, nothing is paid
    EXPECT_EQ(board.extraWords.size(), 1u);
    EXPECT_EQ(Clovers(), 5);
    Select({0, 3}, {0, 4});  // QZ
    // Seven drags, seven entries: CAT and DOG are true; CAT again, TAC, ROW twice and QZ are
    // false.
    EXPECT_EQ(events, (std::vector<bool>{true, true, false, false, false, false, false}));
    // -1 stands for no pointer selecting, which lets the next press start a new line.
    EXPECT_EQ(grid.selectingPointerId, -1);
    EXPECT_FALSE(grid.selectingHighlight->gameObject()->activeSelf());
}

// The first pointer to press owns the selection until it is released. Moves and releases of
// another pointer must change nothing, or a second finger could cut a word short.
TEST_F(WordSearchGameTest, OnePointerSelectsAndALineOutsideTheGridKeepsItsLastEnd) {
    auto& game = Game(5);
    auto& grid = *game.characterGrid;
    grid.PointerDown(3, OnScreen({1, 1}));
    grid.PointerDown(4, OnScreen({0, 0}));  // a second finger is ignored
    grid.Drag(4, OnScreen({0, 2}));
    grid.Drag(3, OnScreen({1, 3}));
    grid.Drag(3, {-5000, -5000});  // off the grid: the end stays
    EXPECT_EQ(grid.selectingPointerId, 3);
    // The end is still column 3 from the last move inside the grid, so the release reads (1,1) to
    // (1,3), which is BEE.
    EXPECT_EQ(grid.lastEndCharacter->Col, 3);
    grid.PointerUp(4);
    EXPECT_EQ(grid.selectingPointerId, 3);
    grid.PointerUp(3);
    EXPECT_TRUE(game.ActiveBoard->IsFound("BEE"));
}

// The limit hangs on the stored lesson index and not on the level alone: with the index at 3 the
// same first board takes BEE straight away.
TEST_F(WordSearchGameTest, TheFirstBoardTakesOnlyTheHandsWordUntilTheLessonIsDone) {
    {
        auto& game = Game(0);
        Select({1, 1}, {1, 3});  // BEE is not the hand's word yet
        EXPECT_TRUE(game.ActiveBoard->foundWords.empty());
        Select({2, 0}, {2, 2});  // no bonus words on the first board
        EXPECT_TRUE(game.ActiveBoard->extraWords.empty());
        EXPECT_EQ(Clovers(), 0);
        Select({0, 0}, {0, 2});
        EXPECT_EQ(game.ActiveBoard->foundWords, std::vector<std::string>{"CAT"});
        EXPECT_EQ(PlayerPrefs::GetInt("WS_Index"), 1);
        engine::Destroy(game.gameObject()->parent()->parent());
        Step();
    }
    // Cleared so that the second game starts from the board file and does not resume a board on
    // which CAT is already found.
    Nilo::PlayerLevels::_PlayerLevelsData.clear();
    PlayerPrefs::SetInt("WS_Index", 3);
    auto& game = Game(0);
    Select({1, 1}, {1, 3});
    EXPECT_EQ(game.ActiveBoard->foundWords, std::vector<std::string>{"BEE"});
}

// Each case starts a fresh first board at one stored index and finds CAT. Below 3 the find moves
// the index on and changes the cat's text; from 3 on the index stays where it is.
TEST_F(WordSearchGameTest, TheLessonStepsFollowTheStoredIndex) {
    struct Case {
        int stored;
        bool hand;
        const char* says;
        int afterWord;
        const char* thenSays;
    };
    // Read the first row as: at index 0 the hand is shown with text 2, and after CAT the index is
    // 1 with text 3. A null text means that no particular line is expected.
    const std::vector<Case> cases = {{0, true, "word_search_tut_2", 1, "word_search_tut_3"},
                                     {1, true, "word_search_tut_3", 2, "word_search_tut_4"},
                                     {2, true, "word_search_tut_4", 3, "word_search_tut_1"},
                                     {3, false, "word_search_tut_1", 3, nullptr},
                                     {4, false, nullptr, 4, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("WS_Index", c.stored);
        auto& game = Game(0);
        const std::string before = CatSays(game);
        auto* fute =
            game.characterGrid->gameObject()->GetComponentInChildren<Vesko::WordSearch::WordSearchFute>(true);
        EXPECT_EQ(fute != nullptr, c.hand);
        if (c.says)
            EXPECT_EQ(CatSays(game), Nilo::LocalizationExtensions::GetLocalizedText(c.says));
        else
            EXPECT_EQ(CatSays(game), before);
        Select({0, 0}, {0, 2});
        EXPECT_EQ(PlayerPrefs::GetInt("WS_Index"), c.afterWord);
        if (c.thenSays) {
            EXPECT_EQ(CatSays(game), Nilo::LocalizationExtensions::GetLocalizedText(c.thenSays));
            // The hand is looked for after a short wait, as its removal need not be finished
            // within the release itself. It is gone once the index has reached 3.
            StepSeconds(0.1);
            const bool handLeft =
                game.characterGrid->gameObject()->GetComponentInChildren<Vesko::WordSearch::WordSearchFute>(
                    true);
            EXPECT_EQ(handLeft, c.afterWord < 3);
        }
        // The board with CAT found must not be resumed by the next case, so both the scene and the
        // saved text go.
        engine::Destroy(game.gameObject()->parent()->parent());
        Nilo::PlayerLevels::_PlayerLevelsData.clear();
        Step();
    }
}

// The saved board wins over the stored level: it resumes even though the level now points to
// another board.
TEST_F(WordSearchGameTest, ALeftBoardComesBackWithItsWordsMarksAndBonusWords) {
    auto& game = Game(5);
    Select({0, 0}, {0, 2});
    Select({2, 0}, {2, 2});
    // The argument 1 reveals without charging; with 0 the hint is paid for in clovers.
    game.HintFirstLetter(1);  // reveals BEE's B
    ASSERT_EQ(game.ActiveBoard->highlightedLetters.size(), 1u);
    SetStoredLevel(7);  // the level moved on meanwhile (another device): the board still resumes
    auto& again = Reenter(game, 0);
    ASSERT_TRUE(again.ActiveBoard);
    EXPECT_EQ(again.ActiveBoard->foundWords, std::vector<std::string>{"CAT"});
    EXPECT_EQ(again.ActiveBoard->extraWords, std::vector<std::string>{"row"});
    EXPECT_NE(again._ExtraWords->extraWordsText->text().find('1'), std::string::npos);
    // ROW adds nothing to this count, since a bonus word leaves no bar on the board.
    EXPECT_EQ(again.characterGrid->highlights.size(), 2u);  // CAT's bar and B's mark
    // The mark's object cannot be saved, so a set pointer shows that it was built again for the
    // resumed board.
    EXPECT_TRUE(again.ActiveBoard->highlightedLetters[0].second.Obj);
    EXPECT_TRUE(again.wordList->wordListItems.at("CAT")->foundIndicator->activeSelf());
    EXPECT_FALSE(again.wordList->wordListItems.at("BEE")->foundIndicator->activeSelf());
    EXPECT_TRUE(again.StartedCurrentLevel());
}

// Each bonus word pays 5 clovers when found, and the completed board pays for all three once more:
// 15 + 15 = 30. The bonus words come first because the last board word ends the play.
TEST_F(WordSearchGameTest, ABoardWithThreeBonusWordsPaysTenGoldNotesAndFifteenClovers) {
    auto& game = Game(5);
    const int gold = Gold();
    Select({2, 0}, {2, 2});    // ROW
    Select({2, 1}, {2, 3});    // OWL
    Select({4, 0}, {4, 2});    // SUV
    EXPECT_EQ(Clovers(), 15);  // each paid when found
    Select({0, 0}, {0, 2});
    Select({1, 1}, {1, 3});
    Select({1, 4}, {3, 4});
    EXPECT_EQ(StoredLevel(), 6);
    EXPECT_EQ(Gold(), gold + 10);
    EXPECT_EQ(Clovers(), 30);
    // The state leaves BoardActive at the win, which is what turns away the hint and the drag that
    // follow. Without it a second completion could raise the level to 7.
    EXPECT_NE(game.ActiveGameState, GameManager::GameState::BoardActive);
    game.HintHighlightWord(1);  // nothing acts before the popup
    Select({0, 0}, {0, 2});
    EXPECT_EQ(StoredLevel(), 6);
    const JsonValue section = Section();
    // A finished board is dropped from the section, so the next visit starts the following one.
    EXPECT_FALSE(section.contains("board"));
    EXPECT_EQ(section["last_completed_level_number"], 6);
}

TEST_F(WordSearchGameTest, ABoardWithoutBonusWordsPaysOnlyTheGoldNotes) {
    Game(5);
    const int gold = Gold();
    Select({0, 0}, {0, 2});
    Select({1, 1}, {1, 3});
    Select({1, 4}, {3, 4});
    EXPECT_EQ(Gold(), gold + 10);
    EXPECT_EQ(Clovers(), 0);
}

TEST_F(WordSearchGameTest, TheMultiHintNeedsItsFullPriceAndShowsTwoLetters) {
    // The seed makes the random choice of letters the same in every run.
    engine::Random::InitState(11);
    auto& game = Game(25, 199);
    game.HintTwoRandom(0);
    // One clover short of 200: nothing is taken and nothing shown.
    EXPECT_EQ(Clovers(), 199);
    EXPECT_TRUE(game.ActiveBoard->highlightedLetters.empty());
    SetClovers(200);
    game.HintTwoRandom(0);
    EXPECT_EQ(Clovers(), 0);
    EXPECT_EQ(game.ActiveBoard->highlightedLetters.size(), 2u);
}

// With BEE and DOG found and C and A shown, T is the only letter still hidden. The hint would show
// two but finds one, and still costs its full 200: 1000 becomes 800.
TEST_F(WordSearchGameTest, TheMultiHintCompletesAWordOnceAndChargesNothingWhenNothingIsLeft) {
    engine::Random::InitState(3);
    auto& game = Game(25, 1000);
    Board& board = *game.ActiveBoard;
    Select({1, 1}, {1, 3});
    Select({1, 4}, {3, 4});
    // Set on the board's data alone, without a mark on screen, hence the null object.
    board.SetHighlight({0, 0}, Board::HighlightData("CAT", nullptr));
    board.SetHighlight({0, 1}, Board::HighlightData("CAT", nullptr));
    game.HintTwoRandom(0);  // T is CAT's last hidden letter: the word is done, and so is the board
    EXPECT_TRUE(board.IsFound("CAT"));
    EXPECT_EQ(StoredLevel(), 26);
    EXPECT_EQ(Clovers(), 800);
    game.HintTwoRandom(0);
    EXPECT_EQ(Clovers(), 800);
}

// Words are tried in board order. CAT is skipped because it is found and its C is shown, then BEE
// and DOG give their first letters for 100 clovers each.
TEST_F(WordSearchGameTest, TheFirstLetterHintRevealsTheFirstUnfoundWordWhoseStartIsHidden) {
    auto& game = Game(5, 1000);
    auto& grid = *game.characterGrid;
    Board& board = *game.ActiveBoard;
    Select({0, 0}, {0, 2});
    board.SetHighlight({0, 0}, Board::HighlightData("CAT", nullptr));
    EXPECT_TRUE(grid.CanDoWordHintFirstLetter());
    game.HintFirstLetter(0);
    EXPECT_TRUE(board.IsHighlighted({1, 1}));  // BEE
    EXPECT_EQ(Clovers(), 900);
    game.HintFirstLetter(0);
    EXPECT_TRUE(board.IsHighlighted({1, 4}));  // DOG
    EXPECT_EQ(Clovers(), 800);
    EXPECT_FALSE(grid.CanDoWordHintFirstLetter());
    game.HintFirstLetter(0);  // nothing left to reveal: nothing paid
    EXPECT_EQ(Clovers(), 800);
    // C, which the test set itself, plus the B and the D from the two paid hints.
    EXPECT_EQ(board.highlightedLetters.size(), 3u);
}

TEST_F(WordSearchGameTest, TheAdRoadSaysEveryFirstLetterIsShownAndAsksForNoAd) {
    engine::GameObject::Create("Registry")->AddComponent<Nilo::ReferenceHolder>();
    auto& game = Game(5);
    // Three uncharged hints, one for each board word, leave no first letter hidden.
    game.HintFirstLetter(1);
    game.HintFirstLetter(1);
    game.HintFirstLetter(1);
    ASSERT_FALSE(game.characterGrid->CanDoWordHintFirstLetter());
    auto* ad = game._SingleHintHolder->_Ad->gameObject()->GetComponent<Nilo::AdRewardButton>();
    ASSERT_TRUE(ad);
    // Emptied here so that the checks below see only what the ad request itself logs.
    log.Clear();
    game.ShowHintAd(*ad);
    EXPECT_TRUE(log.Contains("All Letters Shown"));
    EXPECT_FALSE(log.Contains("video"));
}

// DOG is the only word left, so the hint finds it without any choice. Completion by a hint raises
// the level just as a drag does, here from 50 to 51.
TEST_F(WordSearchGameTest, TheBullseyeHintOnTheLastWordCompletesTheBoard) {
    auto& game = Game(50, 300);
    Select({0, 0}, {0, 2});
    Select({1, 1}, {1, 3});
    game.HintHighlightWord(0);
    EXPECT_TRUE(game.ActiveBoard->IsFound("DOG"));
    EXPECT_EQ(StoredLevel(), 51);
    EXPECT_EQ(Clovers(), 0);
}

// A lesson shows on the board whose level reveals the hint and tops up the clovers to one use. The
// top-up must not come again on re-entry, or leaving and returning would yield free clovers each
// time.
TEST_F(WordSearchGameTest, HintLessonsComeByLevelTopUpOnceAndSkipResumedBoards) {
    const auto& values = Nilo::RemoteConfigValues;
    struct Case {
        int stored;
        int price;
        const char* button;
    };
    // The stored level is one below the reveal level, so the board on screen is the one at that
    // level. Levels and prices come from the configuration, so the cases follow when its values
    // change.
    const std::vector<Case> cases = {
        {values.LevelToRevealSingleHint - 1, values.SingleHintSilverNoteCost, "SingleHint"},
        {values.LevelToRevealWordSearchMultiHint - 1, values.MultiHintWordSearchSilverNoteCost, "MultiHint"},
        {values.LevelToRevealWordSearchBullseyeHint - 1, values.BullseyeHintWordSearchSilverNoteCost,
         "BullseyeHint"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto& game = Game(c.stored, 0);
        EXPECT_TRUE(game._Overlayer->activeSelf());
        EXPECT_EQ(Clovers(), c.price);
        // Untouched, left and entered again after spending: the lesson shows, the clovers do not.
        SetClovers(0);
        auto& again = Reenter(game, 0);
        EXPECT_TRUE(again._Overlayer->activeSelf());
        EXPECT_EQ(Clovers(), 0);
        engine::Destroy(again.gameObject()->parent()->parent());
        Nilo::PlayerLevels::_PlayerLevelsData.clear();
        Step();
    }
    // A resumed board with a word found has no lesson.
    auto& game = Game(values.LevelToRevealSingleHint - 1, 0);
    // The veil is taken away by hand, because a board under it accepts no word.
    game._Overlayer->SetActive(false);
    Select({0, 0}, {0, 2});
    auto& resumed = Reenter(game, 0);
    EXPECT_FALSE(resumed._Overlayer->activeSelf());
}

// The win is booked at the last word and not when the popup opens. Saving and destroying the scene
// in between must lose neither the level, the gold notes nor the lucky box step.
TEST_F(WordSearchGameTest, LeavingDuringThePopupWaitKeepsTheWinAndTheLuckyBoxStep) {
    auto& game = Game(5);
    const int lucky = Nilo::App::m_PlayerProfile->_LuckyBox.Count;
    const int gold = Gold();
    Select({0, 0}, {0, 2});
    Select({1, 1}, {1, 3});
    Select({1, 4}, {3, 4});
    Nilo::PlayerLevels::_PlayerLevelsData = Vesko::SaveManager::Instance()->Save();
    engine::Destroy(game.gameObject()->parent()->parent());
    // Runs on past the popup's wait without the scene, to show that the results stay as they are
    // and are not booked twice.
    StepSeconds(2);
    EXPECT_EQ(StoredLevel(), 6);
    EXPECT_EQ(Gold(), gold + 10);
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_LuckyBox.Count, lucky + 1);
    EXPECT_FALSE(Section().contains("board"));
}

TEST_F(WordSearchGameTest, BoardsThatCannotBePlayedAreRefusedAndABadSavedBoardGivesWayToTheFile) {
    SetStoredLevel(3);
    // Three boards have the indices 0 to 2, so a stored level of 3 points behind the list. With
    // false as second argument the test calls StartLevel itself and can read its answer.
    auto& past = MakeGame({kBoard, kBoard, kBoard}, false);
    EXPECT_FALSE(past.StartLevel());
    EXPECT_TRUE(log.Contains("past the last board"));
    engine::Destroy(past.gameObject()->parent()->parent());
    Step();

    SetStoredLevel(0);
    // A word of three letters cannot lie in a grid of two by two, so the file is refused and no
    // board starts.
    auto& broken = MakeGame({R"({"rows":2,"cols":2,"words":["CAT"]})"}, false);
    EXPECT_FALSE(broken.StartLevel());
    EXPECT_TRUE(log.Contains("board file board_1.json is refused"));
    engine::Destroy(broken.gameObject()->parent()->parent());
    Step();

    // The saved text parses as JSON, so it is the check of the board itself that turns it down.
    Nilo::PlayerLevels::_PlayerLevelsData =
        R"({"wordsearch":{"board":{"rows":1,"cols":3,"words":["CAT"],"boardCharacters":[["C","","T"]]},
            "last_completed_level_number":1}})";
    SetStoredLevel(1);
    auto& fallback = MakeGame();
    EXPECT_TRUE(log.Contains("the saved board does not hold together"));
    ASSERT_TRUE(fallback.ActiveBoard);
    // The saved board has one word and the file's board three, so the count tells which of the two
    // was taken.
    EXPECT_EQ(fallback.ActiveBoard->words.size(), 3u);
    EXPECT_EQ(Nilo::GameLevelController::GetMaxLevel(Nilo::Enums::MainGames::WordSearch),
              GameManager::ShippedLevelCount());
}

// A reload replaces and does not combine: CAT, found on screen, is gone once the merged board with
// BEE and DOG is in place, and the saved section follows it.
TEST_F(WordSearchGameTest, AMergedSectionReplacesTheBoardOnScreen) {
    auto& game = Game(5);
    Select({0, 0}, {0, 2});
    Board merged;
    merged.FromJson(engine::Json::Parse(kBoard).value);
    merged.AddFound("BEE");
    merged.AddFound("DOG");
    game.Reload({{"board", merged.ToJson()}, {"last_completed_level_number", 5}});
    EXPECT_EQ(game.ActiveBoard->foundWords, (std::vector<std::string>{"BEE", "DOG"}));
    EXPECT_EQ(Section()["board"]["foundWords"], JsonValue::array({"BEE", "DOG"}));
    // A merged text without a board: the stored level's own board.
    game.Reload({{"last_completed_level_number", 5}});
    EXPECT_TRUE(game.ActiveBoard->foundWords.empty());
}

// The colour group comes from the stored WordPuzzles entry, wrapped by the number of groups: with
// three groups, 4 % 3 picks the second. Within the group each found word steps one colour on.
TEST_F(WordSearchGameTest, FoundWordsTakeTheColoursOfTheirGroupInTurnAndMarksDoNot) {
    Nilo::App::m_PlayerProfile->_MainGameData.Set(Nilo::Enums::MainGames::WordPuzzles, {4});
    auto& game = Game(5);
    auto& grid = *game.characterGrid;
    const auto& group = grid.highlightColors[4 % grid.highlightColors.size()];
    // Sets the opacity to 1 on both sides, so that bars of different opacity can be compared by
    // hue alone.
    auto rgb = [](engine::Color c) { return c.WithAlpha(1); };
    // The selecting bar was the grid's first highlight: it took the group's first colour.
    auto colour = [&](int i) { return rgb(group[i % group.size()]); };
    grid.PointerDown(0, OnScreen({0, 0}));
    EXPECT_EQ(rgb(grid.selectingHighlight->color()), colour(1));  // the bar shows the next colour
    EXPECT_EQ(grid.selectingHighlight->color().a, 1);
    grid.Drag(0, OnScreen({0, 2}));
    grid.PointerUp(0);
    ASSERT_EQ(grid.highlights.size(), 1u);
    EXPECT_EQ(rgb(grid.highlights[0]->color()), colour(1));
    // The bar is opaque while selecting, but a found word's bar lies at half opacity so that its
    // letters stay readable.
    EXPECT_FLOAT_EQ(grid.highlights[0]->color().a, 0.5f);
    game.HintFirstLetter(1);  // a hint mark takes the current colour and does not step
    EXPECT_EQ(rgb(grid.highlights[1]->color()), colour(2));
    // DOG gets colour 2, the same as the hint mark before it, which proves that the mark did not
    // use up a turn.
    Select({1, 4}, {3, 4});
    EXPECT_EQ(rgb(grid.highlights[2]->color()), colour(2));
    // From here on neither group nor colour may be used, since both refer into the list that is
    // emptied.
    grid.highlightColors.clear();
    log.Clear();
    grid.HighlightWord({4, 4}, {4, 4}, false, false, false);
    EXPECT_TRUE(log.Contains("[CharacterGrid] Highlight Colors is empty."));
    EXPECT_EQ(grid.highlights.back()->color(), engine::Color::white());
}

}  // namespace

namespace {

// Counts the active children of the letter mark layer. Inactive ones are left out, so the tests
// compare the count before and after a call.
int ShownMarks(GameManager& game) {
    engine::GameObject& layer = *game.characterGrid->highlighLetterContainer;
    int shown = 0;
    for (int i = 0; i < layer.childCount(); ++i) shown += layer.GetChild(i)->activeSelf();
    return shown;
}

// Level numbers count from 1: with 59 stored, level 59 is completed and level 60, at index 59, is
// being played. AllLevelsComplete already holds on that last board, while
// IsLastLevelInGameCompleted waits until it is solved.
TEST_F(WordSearchGameTest, TheFreeSolveTheLetterMarksAndTheLevelQuestions) {
    auto& game = Game(59, 0);
    EXPECT_FALSE(game.IsLastLevelInGameCompleted());
    EXPECT_TRUE(game.AllLevelsComplete()) << "the 60th of 60 boards is on screen";
    EXPECT_TRUE(game.IsLevelCompleted(59));
    EXPECT_FALSE(game.IsLevelCompleted(60));

    // Every E of the board is marked for BEE, and nothing once BEE is found.
    const int before = ShownMarks(game);
    game.characterGrid->ShowLetterHint('E', "BEE");
    // The board's two Es are both in BEE, at (1,2) and (1,3).
    EXPECT_EQ(ShownMarks(game), before + 2);
    Select({1, 1}, {1, 3});
    const int afterFound = ShownMarks(game);
    game.characterGrid->ShowLetterHint('E', "BEE");
    EXPECT_EQ(ShownMarks(game), afterFound);

    // The free solve finds the rest of the board and pays nothing for it.
    game.HintHighlightWord2();
    EXPECT_EQ(StoredLevel(), 60);
    EXPECT_TRUE(game.IsLastLevelInGameCompleted());
    EXPECT_EQ(Clovers(), 0);
}

// The last file holds a different board with a single word, so the word count shows that the third
// board was really loaded and not another copy of the first two.
TEST_F(WordSearchGameTest, TheNextLevelIsTheOneAfterTheStoredLevelAtMostTheLastBoard) {
    auto& game = Game(
        1, 0, {kBoard, kBoard, testing_support::BoardText(testing_support::kGrid, {{"CAT", 0, 0, 1, 0}})});
    Select({0, 0}, {0, 2});
    Select({1, 1}, {1, 3});
    Select({1, 4}, {3, 4});
    ASSERT_EQ(StoredLevel(), 2);
    game.StartNextLevel();  // past the list: the last board
    EXPECT_EQ(game.ActiveLevelIndex, 2);
    EXPECT_EQ(game.ActiveBoard->words.size(), 1u);
}

}  // namespace
