/*
 * Checks the rules of the word-connect game on levels given as JSON text: how a drag becomes a
 * word, how a word is judged and paid, and how a level ends. MakeFullGame builds the whole game
 * from its template with those levels, and a test then starts one by its zero-based index. Most of
 * the rules are driven by calling OnWordSelected directly, while the wheel tests press, drag and
 * release. The stored level matters throughout, since it decides whether a level is the tutorial,
 * a first win or a replay, so it is set before the level starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/Text.h"
#include "platform/services/AppServices.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "ui/SoundRecorder.h"
#include "wordgames/WordConnectTest.h"
#include "wordgames/WordManager.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordconnect/LetterUI.h"
#include "wordgames/wordconnect/LetterWheel.h"

namespace {

using Nilo::Enums::Currency;
using WordConnect::GameController;
using WordConnect::LetterWheel;

// A five-letter level: STONE across, NOTES down through its O... and TONE down through its T.
const std::string kStone = R"({"id":"stone","letters":"STONE","words":[
  {"word":"STONE","vertical":false,"rowIndex":1,"colIndex":0},
  {"word":"NOTES","vertical":true,"rowIndex":0,"colIndex":2},
  {"word":"TOE","vertical":true,"rowIndex":1,"colIndex":1,"coinIndices":[2]}],"rowCount":5,"colCount":5})";

class RulesTest : public testing_support::WordConnectTest {
protected:
    GameController& MakeFullGame(std::vector<std::string> files) {
        using namespace Nilo::UiBuild;
        auto* canvas = RootCanvas("Canvas", 0);
        GameController* game = nullptr;
        {
            // The template is built and given its levels inside this scope, and the frame is
            // stepped after it has closed. The level files have to be in place before the game
            // runs its first frame.
            engine::BuildScope quiet;
            GameController::BuildTemplate(canvas->gameObject());
            // The argument true also finds a component on an inactive object, which matters while
            // the tree is still being built.
            game = canvas->gameObject()->GetComponentInChildren<GameController>(true);
            game->levelFiles = std::move(files);
            // The count is read from the game's own list, because files has been moved from by
            // now. There must be one name per level, though all can be the same.
            game->levelFileNames.assign(game->levelFiles.size(), "level.json");
        }
        Step();
        return *game;
    }
    static LetterWheel& Wheel(GameController& game) { return *game.letterWheel; }
    // The wheel's letter positions by letter, in the wheel's local space.
    static engine::Vec2 At(GameController& game, char letter, int skip = 0) {
        // Equal letters are told apart by skip, which counts down on matching tiles alone: with 1,
        // the first match is passed over and the second returned. The position suits PressAt and
        // DragTo, which work in the wheel's local space.
        for (auto& ui : Wheel(game).letterUIs)
            if (ui->letterText->text()[0] == letter && skip-- == 0)
                return engine::RectTransform::Of(ui->gameObject())->anchoredPosition();
        ADD_FAILURE() << "no " << letter;
        return {};
    }
    static void Submit(GameController& game, const std::string& word) {
        auto& wheel = Wheel(game);
        wheel.PressAt(At(game, word[0]));
        for (std::size_t i = 1; i < word.size(); ++i) wheel.DragTo(At(game, word[i]));
        wheel.Release();
    }
    // Returns a copy, so a result kept by a test does not change with later words.
    static std::vector<std::string> Found(GameController& game) {
        return game.CurrentActiveLevel->levelSaveData->foundWords;
    }
};

TEST_F(RulesTest, DragPathsGiveTheirWordsAndEvents) {
    // With one level already stored as completed, starting index 0 is a replay and the tutorial's
    // fixed word order does not get in the way.
    SetStoredLevel(1);
    auto& game = MakeFullGame({kStone, kStone});
    ASSERT_TRUE(game.StartLevel(0));  // level 1: letters in the file's order
    auto& wheel = Wheel(game);
    // submitted collects the words at release, updates the selection after each change.
    std::vector<std::string> submitted, updates;
    auto a = wheel.OnWordSelected.Subscribe([&](const std::string& w) { submitted.push_back(w); });
    auto b = wheel.OnSelectedLettersUpdated.Subscribe([&](const std::string& w) { updates.push_back(w); });

    // S T O N; S again (an earlier letter) does nothing; O (the second-to-last) drops N; then E.
    wheel.PressAt(At(game, 'S'));
    for (char c : std::string("TONSOE")) wheel.DragTo(At(game, c));
    wheel.Release();
    EXPECT_EQ(submitted, std::vector<std::string>{"STOE"});
    // Seven inputs, one press and six drags, give six updates: going back over S changes nothing
    // and so reports nothing. Stepping back onto O reports the shortened STO.
    EXPECT_EQ(updates, (std::vector<std::string>{"S", "ST", "STO", "STON", "STO", "STOE"}));
    EXPECT_TRUE(wheel.selectedLetterUIs.empty());

    // A release with nothing selected submits nothing; a press far from every letter selects none.
    wheel.PressAt({0, 0});
    wheel.Release();
    // The count is still the 1 from STOE, so the empty release raised no event.
    EXPECT_EQ(submitted.size(), 1u);

    // A second pointer is ignored while the first one holds the wheel.
    engine::PointerEventData first, second;
    first.pointerId = 0;
    second.pointerId = 1;
    // Pointer events carry screen positions, so this returns world centres where At returns
    // positions local to the wheel.
    auto onScreen = [&](char letter) {
        for (auto& ui : wheel.letterUIs)
            if (ui->letterText->text()[0] == letter)
                return engine::RectTransform::Of(ui->gameObject())->WorldCenter();
        return engine::Vec2{};
    };
    first.position = onScreen('T');
    wheel.OnPointerDown(first);
    second.position = onScreen('O');
    // The second pointer goes through press, drag and release over O. None of the three may add a
    // letter, and its release must not submit the T that the first pointer holds.
    wheel.OnPointerDown(second);
    wheel.OnDrag(second);
    wheel.OnPointerUp(second);
    EXPECT_EQ(wheel.SelectedWord(), "T");
    wheel.OnPointerUp(first);
    // A single letter is still submitted; whether it counts is for the game to judge, not for the
    // wheel.
    EXPECT_EQ(submitted.back(), "T");
}

TEST_F(RulesTest, AShuffleIsAPermutationThatMovesTheFirstLetterAndWaitsForTheSelection) {
    SetStoredLevel(1);
    auto& game = MakeFullGame({kStone, kStone});
    ASSERT_TRUE(game.StartLevel(1));  // level 2 starts shuffled
    auto& wheel = Wheel(game);
    // The five places on the circle, against which the tiles are matched after each shuffle.
    const auto circle = wheel.GetLetterPositions(5);
    // The result is random, so a single round could pass by luck; twenty make a broken shuffle
    // likely to show.
    for (int round = 0; round < 20; ++round) {
        const engine::Vec2 firstBefore =
            engine::RectTransform::Of(wheel.letterUIs[0]->gameObject())->anchoredPosition();
        wheel.Scramble(false);
        std::vector<int> slots;
        for (auto& ui : wheel.letterUIs) {
            const auto p = engine::RectTransform::Of(ui->gameObject())->anchoredPosition();
            for (int i = 0; i < 5; ++i)
                if (engine::Vec2::Distance(p, circle[i]) < 0.5f) slots.push_back(i);
        }
        std::sort(slots.begin(), slots.end());
        // Sorted, the indices must be 0 to 4 once each. A tile between places would leave a gap,
        // and two tiles on one place would give a duplicate.
        EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_GT(
            engine::Vec2::Distance(
                firstBefore, engine::RectTransform::Of(wheel.letterUIs[0]->gameObject())->anchoredPosition()),
            1);
    }
    // While a letter is selected a shuffle must leave the tiles where they are, or the line under
    // the player's finger would no longer match the letters.
    wheel.PressAt(At(game, 'S'));
    const auto held = engine::RectTransform::Of(wheel.letterUIs[0]->gameObject())->anchoredPosition();
    wheel.Scramble(false);
    EXPECT_EQ(engine::RectTransform::Of(wheel.letterUIs[0]->gameObject())->anchoredPosition().x, held.x);
    wheel.Release();
}

TEST_F(RulesTest, WordsAreJudgedAgainstTheLevelThenTheWordList) {
    SetStoredLevel(1);
    auto& game = MakeFullGame({kStone, kStone});
    ASSERT_TRUE(game.StartLevel(1));
    // Each verdict has its own sound, which makes the clip name a direct reading of how the word
    // was judged.
    testing_support::SoundStage sound(R"({"WordCorrect": {"clip": "sounds/correct"},
                                          "WordExtra": {"clip": "sounds/extra"},
                                          "WordAlreadyFound": {"clip": "sounds/again"},
                                          "WordInvalid": {"clip": "sounds/invalid"}})",
                                      {"sounds/correct", "sounds/extra", "sounds/again", "sounds/invalid"});
    const int clovers = Nilo::EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    struct Row {
        const char* why;
        const char* word;
        bool listPublished;
        const char* sound;
        std::vector<std::string> found;
        int extraWords;
    };
    const std::vector<Row> rows = {
        {"a word of the list before the list has arrived", "TONE", false, "sounds/invalid", {}, 0},
        {"another case finds the level word", "toe", true, "sounds/correct", {"TOE"}, 0},
        {"already found", "TOE", true, "sounds/again", {"TOE"}, 0},
        {"an extra word, paid at once", "TONE", true, "sounds/extra", {"TOE", "TONE"}, 1},
        {"an extra word again", "TONE", true, "sounds/again", {"TOE", "TONE"}, 1},
        {"too short to count", "TO", true, "sounds/invalid", {"TOE", "TONE"}, 1},
        {"not a word of the list", "SENT", true, "sounds/invalid", {"TOE", "TONE"}, 1},
    };
    // The rows share one game and build on each other, so their order matters: TOE is correct in
    // the second row and already found in the third. The found words and the extra count are the
    // totals up to that row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // An unpublished list is a null pointer. TONE is then refused and not recorded, which is
        // why it can still be accepted as an extra word later.
        if (row.listPublished)
            Nilo::WordManager::allWords = std::make_shared<const Nilo::WordManager::WordSet>(
                Nilo::WordManager::WordSet{"stone", "notes", "toe", "tone", "one", "to", "onset"});
        else
            Nilo::WordManager::allWords.reset();
        // Cleared before each word, so that exactly one sound belongs to this row.
        sound.shots->clear();
        game.OnWordSelected(row.word);
        ASSERT_EQ(sound.shots->size(), 1u);
        EXPECT_EQ(sound.shots->at(0).clip, row.sound);
        EXPECT_EQ(Found(game), row.found);
        EXPECT_EQ(game.CurrentActiveLevel->levelSaveData->extraWords, row.extraWords);
    }
    // TONE was submitted three times but paid 5 clovers once: the first try came before the list,
    // the third was a repeat.
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 5);
    EXPECT_EQ(game.extraWords->extraWordsText->text(), "1 Extra Words");
    // Level words and extra words share the found list; this call picks out the extra ones, so TOE
    // is not among them.
    EXPECT_EQ(game.GetExtraWords(), std::vector<std::string>{"TONE"});
}

TEST_F(RulesTest, AWordRevealedByItsCrossingsCountsAsFoundAndCanFinishTheLevel) {
    // TOE across the top; TON, ONE and EON down through each of its letters.
    const std::string grid = R"({"id":"toe","letters":"TONE","rowCount":3,"colCount":3,"words":[
      {"word":"TOE"},{"word":"TON","vertical":true},{"word":"ONE","vertical":true,"colIndex":1},
      {"word":"EON","vertical":true,"colIndex":2}]})";
    SetStoredLevel(1);
    auto& game = MakeFullGame({grid, grid});
    ASSERT_TRUE(game.StartLevel(1));
    game.OnWordSelected("TON");
    game.OnWordSelected("ONE");
    // TON and ONE have uncovered the T and the O of TOE, but its E is still hidden, so two found
    // words do not finish a level of four.
    EXPECT_FALSE(game.LevelFinished());
    game.OnWordSelected("EON");
    // EON brings the E, and with it TOE is complete without having been submitted. It is added
    // after the word that revealed it.
    EXPECT_EQ(Found(game), (std::vector<std::string>{"TON", "ONE", "EON", "TOE"}));
    EXPECT_TRUE(game.LevelFinished());
}

TEST_F(RulesTest, LevelOneTakesItsTwoWordsInTheTutorialsOrder) {
    // No stored level is set here, so index 0 is played as a new player's first level, with the
    // tutorial's order in force.
    auto& game = MakeFullGame({testing_support::kCatAct, kStone});
    ASSERT_TRUE(game.StartLevel(0));
    // ACT is word 0 of the level data and CAT is word 1, so the tutorial runs against the order of
    // the data.
    game.OnWordSelected("ACT");  // word 0 before word 1 is refused
    EXPECT_TRUE(Found(game).empty());
    game.OnWordSelected("CAT");
    game.OnWordSelected("ACT");
    EXPECT_TRUE(game.LevelFinished());
    EXPECT_EQ(StoredLevel(), 1);
}

TEST_F(RulesTest, ACompletedLevelPaysOnceStoresTheLevelAndDropsItsRecord) {
    // The fake is put in place before the game exists, so that the events of the whole level land
    // in it.
    auto analytics = std::make_shared<engine::services::FakeProductAnalytics>();
    engine::services::ServiceDoors::Set(analytics);
    auto levelEnds = [&] {
        return analytics->EventsNamed(engine::services::AppServices::kEventLevelEnd).size();
    };
    SetStoredLevel(1);
    // The list needs just the two extra words, as the level's own words are recognised from the
    // level data.
    Nilo::WordManager::allWords =
        std::make_shared<const Nilo::WordManager::WordSet>(Nilo::WordManager::WordSet{"tone", "onset"});
    auto& game = MakeFullGame({kStone, kStone, kStone});
    ASSERT_TRUE(game.StartLevel(1));
    const int gold = Nilo::EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    const int clovers = Nilo::EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    game.OnWordSelected("TONE");
    game.OnWordSelected("ONSET");
    for (const char* word : {"TOE", "STONE", "NOTES"}) game.OnWordSelected(word);
    EXPECT_TRUE(game.LevelFinished());
    EXPECT_EQ(StoredLevel(), 2);
    // A finished level no longer needs its progress. Dropping the record also means that a replay
    // begins with an empty board.
    EXPECT_FALSE(game.FindRecord("stone"));
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 20);  // five letters
    // TONE and ONSET bring 5 clovers each. The other 10 have arrived by the time the level is
    // solved, which makes 20 in all.
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 2 * 5 + 2 * 5);
    EXPECT_EQ(levelEnds(), 1u);
    game.OnWordSelected("TONE");  // a finished level takes no more words
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 20);

    // Replaying the finished level pays nothing and keeps the stored level.
    ASSERT_TRUE(game.StartLevel(1));
    for (const char* word : {"TOE", "STONE", "NOTES"}) game.OnWordSelected(word);
    EXPECT_TRUE(game.LevelFinished());
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 20);
    EXPECT_EQ(levelEnds(), 1u) << "a replay ends no new level";

    // Without a level-complete popup the next level follows.
    StepSeconds(GameController::PopupDelay + 0.2);
    EXPECT_EQ(game.CurrentActiveLevel->levelData->GameLevelNumber, 3);
    EXPECT_FALSE(game.LevelFinished());
}

}  // namespace

namespace {

class CompletionRoadTest : public RulesTest {};

TEST_F(CompletionRoadTest, LeavingBeforeThePopupStillCountsTheWin) {
    SetStoredLevel(1);
    auto& game = MakeFullGame({kStone, kStone, kStone});
    ASSERT_TRUE(game.StartLevel(1));
    // The counter is compared as a difference, so the test does not depend on the profile's
    // starting value.
    const int won = Nilo::App::m_PlayerProfile->_TotalWordGamesWon;
    for (const char* word : {"TOE", "STONE", "NOTES"}) game.OnWordSelected(word);
    // The game object goes before the popup delay has passed. The win must be counted all the
    // same, so it cannot hang on something that dies with the object.
    engine::Destroy(game.gameObject());  // back, at once
    StepSeconds(3);
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_TotalWordGamesWon, won + 1);
    EXPECT_EQ(StoredLevel(), 2);
}

TEST_F(CompletionRoadTest, TheLastLevelOfTheListEndsInCheckBackLater) {
    // Two completed levels make index 2, level number 3, the next new one and the last of the
    // three files.
    SetStoredLevel(2);
    auto& game = MakeFullGame({kStone, kStone, kStone});
    EXPECT_EQ(game.LevelCount(), 3);
    ASSERT_TRUE(game.StartLevel(2));
    for (const char* word : {"TOE", "STONE", "NOTES"}) game.OnWordSelected(word);
    // Three seconds give the automatic step to a next level time to happen, so staying on level 3
    // is a real result.
    StepSeconds(3);
    EXPECT_EQ(game.CurrentActiveLevel->levelData->GameLevelNumber, 3);  // nothing past the end
    EXPECT_FALSE(game.PlayNextLevel(*game.CurrentActiveLevel));
    EXPECT_EQ(StoredLevel(), 3);
    // The hub refuses the game from here: its last level counts the shipped files.
    EXPECT_EQ(Nilo::GameLevelController::GetMaxLevel(Nilo::Enums::MainGames::WordPuzzles),
              GameController::ShippedLevelCount());
    EXPECT_GE(GameController::ShippedLevelCount(), 200);
}

}  // namespace

namespace {

class FirstLevelTutorialTest : public RulesTest {};

TEST_F(FirstLevelTutorialTest, TheHandShowsEachTutorialWordInTurnAndGoesWhenBothAreFound) {
    auto& game = MakeFullGame({testing_support::kCatAct, kStone});
    ASSERT_TRUE(game.StartLevel(0));
    // The hand is set up over some frames after the level starts, so the test steps on before
    // looking for it.
    StepFrames(10);
    auto& wheel = Wheel(game);
    ASSERT_TRUE(wheel.fute);
    EXPECT_EQ(wheel.fute->name, "FuteStep1");
    ASSERT_TRUE(wheel.futeBox);  // the text box outlives the first step
    // Finding CAT replaces the first hand with the second step's, while the text box stays in
    // place for both.
    game.OnWordSelected("CAT");
    StepFrames(10);
    ASSERT_TRUE(wheel.fute);
    EXPECT_EQ(wheel.fute->name, "FuteStep2");
    EXPECT_TRUE(wheel.futeBox);
    game.OnWordSelected("ACT");
    StepFrames(10);
    // With ACT the level is solved, and the references to the hand and the text box must both read
    // as empty.
    EXPECT_FALSE(wheel.fute);
    EXPECT_FALSE(wheel.futeBox);
}

}  // namespace
