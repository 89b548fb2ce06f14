/*
 * Plays the word-connect game through the whole application: from the hub into the Word scene, by
 * pointer drags over the letter wheel, through the level-complete popup and back to the map. The
 * fixture's helpers open the game, find letters on screen and trace words, and each test then
 * compares three views of the result: the live controller, the texts on screen and the records on
 * disk. The disk is read back after leaving the game or closing the window, and restarting from
 * the hub shows whether the saved state is picked up again. Levels are played in order, because
 * the stored level decides which one opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Language.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/LocalSaveFunctions.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"
#include "wordgames/WordManager.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/LetterUI.h"
#include "wordgames/wordconnect/LetterWheel.h"
#include "wordgames/wordconnect/WordBoardGrid.h"

namespace {

using engine::Json;
using engine::JsonValue;

class WordConnectFlowTest : public testing_support::RealGameTest {
protected:
    // The word-connect section of the level-save record on disk; null when there is none.
    JsonValue StoredSection() const {
        std::ifstream in(game.DataFile("files/PlayerLevel.json"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The file holds compressed text. A file that is absent or cannot be unpacked gives null
        // here, as does a root without the section, so callers assert is_object before they index
        // into the result.
        auto text = Nilo::LocalSaveFunctions::DecompressString(bytes.str());
        if (!text) return nullptr;
        auto root = Json::Parse(*text).value;
        return root.is_object() && root.contains("save_data_grid") ? root["save_data_grid"] : JsonValue();
    }
    // An object that does not exist and one that is inactive, itself or through a parent, both
    // count as not shown. A mistyped path therefore passes an EXPECT_FALSE unnoticed, so keep
    // these paths in step with the scene.
    bool Shown(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    // A failed ASSERT in here returns from this helper alone and the calling test runs on. That is
    // also why it returns void, as gtest requires for fatal assertions.
    void OpenWordConnect() {
        ASSERT_TRUE(game.TapText(Nilo::LocalizationExtensions::GetLocalizedText("map_school")))
            << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Words/WordPuzzles/Play"));
        game.StepSeconds(3);
        ASSERT_EQ(game.ActiveScene(), "Word");
    }
    engine::Vec2 LetterOnScreen(char letter) {
        // The controller is looked up afresh on each call, so the helper keeps working after a
        // restart has replaced the scene. The first tile with the letter wins, so a traced word
        // should not need two tiles of the same letter.
        auto controller = WordConnect::GameController::Instance();
        for (auto& ui : controller->letterWheel->letterUIs)
            if (ui->letterText->text() == std::string(1, letter))
                return engine::RectTransform::Of(ui->gameObject())->WorldCenter();
        // This records a failure without stopping the test; the drag then goes on with a default
        // position.
        ADD_FAILURE() << "no letter " << letter << " on the wheel";
        return {};
    }
    // A drag across the letters of the word, as the mouse does it.
    void Trace(const std::string& word) {
        // The word must not be empty, since its first and last letters are read directly. Each hop
        // between letters is cut into six moves with a frame after each, so CAT takes 1 frame for
        // the press, 12 for the moves and 1 for the release. The path is a straight line and would
        // also touch a tile lying between two letters.
        auto& host = game.host();
        host.PointerDown(LetterOnScreen(word[0]));
        game.Step();
        for (std::size_t i = 1; i < word.size(); ++i) {
            const engine::Vec2 from = LetterOnScreen(word[i - 1]), to = LetterOnScreen(word[i]);
            for (int k = 1; k <= 6; ++k) {
                host.PointerMove(from + (to - from) * (k / 6.0f));
                game.Step();
            }
        }
        host.PointerUp(LetterOnScreen(word.back()));
        game.Step();
    }
};

TEST_F(WordConnectFlowTest, FromTheHubThroughLevelOneToLevelTwoAndBackWithItsRecordSaved) {
    game.StartToHub();
    // Presentations on the map have to be out of the way before the school can be tapped.
    game.SkipMapPresentations();
    OpenWordConnect();

    auto controller = WordConnect::GameController::Instance();
    ASSERT_TRUE(controller);
    auto* board = controller->wordBoardGrid.get();
    // Six entries stand for five cells, because the shared C is listed once for each word.
    ASSERT_EQ(board->activeCells.size(), 6u);  // CAT across, ACT down
    for (auto& cell : board->activeCells) {
        EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
        EXPECT_EQ(cell->CurrentState, WordConnect::WordBoardCell::State::Blank);
        EXPECT_LT(cell->letterText->color().a, 0.01f) << "a hidden letter shows";
    }
    // Three hints with three button forms each make nine paths, and none of them may be visible on
    // level 1.
    for (const char* hint : {"SingleHint", "MultiHint", "BullseyeHint"})
        for (const char* button : {"Currency", "Locked", "Ad"})
            EXPECT_FALSE(
                Shown(std::string("WordCanvas/WordContainer/WordConnect/Hints/") + hint + "/" + button));
    // The first level keeps the player on it: no way back and no settings until it is solved.
    EXPECT_FALSE(Shown("WordCanvas/TopBar/Back"));
    EXPECT_FALSE(Shown("WordCanvas/TopBar/Settings"));
    // The balance is taken before the first word so that the reward of the whole level can be
    // measured as a difference.
    const int goldBefore = Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES);

    // The board has ACT as a valid word, yet the drag must leave the found list empty at this
    // point. After CAT the same drag is accepted.
    Trace("ACT");  // the tutorial asks for CAT first
    EXPECT_TRUE(controller->CurrentActiveLevel->levelSaveData->foundWords.empty());
    Trace("CAT");
    EXPECT_EQ(controller->CurrentActiveLevel->levelSaveData->foundWords, std::vector<std::string>{"CAT"});
    game.StepSeconds(1);
    EXPECT_EQ(board->CellAt(1, 2)->CurrentState, WordConnect::WordBoardCell::State::Found);
    Trace("ACT");
    // The stored level is already 1 right after the last word, before the popup has come up, so
    // the win does not depend on what the player does next.
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordPuzzles), 1);
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES), goldBefore + 10);
    // The level-complete popup comes up; its free spin pays, and its next button starts level 2.
    game.StepSeconds(1.5);
    EXPECT_TRUE(game.SeesText("Level 1 complete!")) << game.VisibleTextList();
    // The spin may pay in either currency, so the two balances are added up and the test need not
    // know which one was drawn.
    auto balances = [] {
        return Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES) +
               Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER);
    };
    const int balancesBefore = balances();
    // The next button appears once the spin has run its course, so its text is the signal that the
    // payment can be measured.
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 12)) << game.VisibleTextList();
    const int paid = balances() - balancesBefore;
    EXPECT_TRUE(paid == 30 || paid == 45 || paid == 60) << paid;
    ASSERT_TRUE(game.TapText("Play level 2"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.SeesText("Level 1 complete!"));
    // The controller obtained on level 1 is still the one in use: the next level loads into the
    // same scene.
    ASSERT_EQ(controller->CurrentActiveLevel->levelData->GameLevelNumber, 2);
    // The id is kept to recognise this level's record on disk later, where records are found by id
    // and not by number.
    const std::string levelTwo = controller->CurrentActiveLevel->levelData->Id();

    // Level 2 teaches the single hint: its button is shown (paid for by the lesson), the settings
    // wait until it is tapped.
    EXPECT_FALSE(Shown("WordCanvas/TopBar/Settings"));
    const int beforeHint = balances();
    // The hint costs 100 clovers, so at least that much must be there before the tap. The sum of
    // both balances is then expected to drop by exactly 100.
    EXPECT_GE(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER), 100);
    ASSERT_TRUE(game.ui().Tap("WordCanvas/WordContainer/WordConnect/Hints/SingleHint/Currency"));
    game.StepSeconds(1);
    EXPECT_EQ(balances(), beforeHint - 100);
    // Before the hint this button was hidden; that it can be tapped now shows that the lesson has
    // ended.
    ASSERT_TRUE(game.ui().Tap("WordCanvas/TopBar/Settings"));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Settings")) << game.VisibleTextList();
    ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/WordSettings/Frame/Close"));
    game.StepSeconds(2);
    EXPECT_FALSE(game.SeesText("Settings"));

    ASSERT_TRUE(game.ui().Tap("WordCanvas/TopBar/Back"));
    game.StepSeconds(2);
    EXPECT_EQ(game.ActiveScene(), "Map");
    // Going back leads to the map with the game selector still open, so it has to be closed before
    // the school can be seen again.
    EXPECT_TRUE(Shown("HubCanvas/Screens/GameSelector"));
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Close"));
    game.StepSeconds(1);
    EXPECT_FALSE(Shown("HubCanvas/Screens/GameSelector"));
    EXPECT_TRUE(game.SeesText("School"));

    // On disk: the level reached, and level 2's record, seen; a solved level keeps none.
    const JsonValue section = StoredSection();
    ASSERT_TRUE(section.is_object()) << section.dump();
    EXPECT_EQ(section["version"], 2);
    // One level is completed and one is begun, so the number is 1 while the single record belongs
    // to level 2.
    EXPECT_EQ(section["last_completed_level_number"], 1);
    ASSERT_EQ(section["levels"].size(), 1u);
    EXPECT_EQ(section["levels"][0]["id"], levelTwo);
    EXPECT_EQ(section["levels"][0]["data"]["level_seen"], true);
    // No word of level 2 was found, and an empty list is left out of the record instead of being
    // written as empty. The hint does leave its mark as a true among the hint indices.
    EXPECT_FALSE(section["levels"][0]["data"].contains("found_words"));
    EXPECT_NE(section["levels"][0]["data"]["hint_indices"].dump().find("true"), std::string::npos);
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    const auto& economy = (*profile)["_PlayerEconomy"];
    // The disk must agree with the live balance after the hint was paid. A key that is absent
    // reads as 0, so a currency without an entry does not break the sum.
    EXPECT_EQ(Json::GetInt(economy, "GOLD_NOTES", 0) + Json::GetInt(economy, "CLOVER", 0), beforeHint - 100);

    // A second run that changes nothing writes the same section.
    game.CloseWindow();
    // The window is closed before the section is read, so anything written on the way out is part
    // of the comparison.
    const JsonValue before = StoredSection();
    game.StartToHub();
    OpenWordConnect();
    // The restart must land on level 2 again, otherwise equal sections would say nothing about
    // resuming it.
    ASSERT_EQ(WordConnect::GameController::Instance()->CurrentActiveLevel->levelData->GameLevelNumber, 2);
    ASSERT_TRUE(game.ui().Tap("WordCanvas/TopBar/Back"));
    game.StepSeconds(2);
    game.CloseWindow();
    EXPECT_EQ(StoredSection(), before);
}

TEST_F(WordConnectFlowTest, LevelTwosWordAndBonusWordAreKeptOnDiskAndShownAfterARestart) {
    using Nilo::EconomyFunctionsLocal;
    using Nilo::Enums::Currency;
    game.StartToHub();
    OpenWordConnect();
    auto controller = WordConnect::GameController::Instance();
    ASSERT_TRUE(controller);
    const int goldBefore = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    Trace("CAT");
    // The pause lets the effects of the first word play before the next drag begins.
    game.StepSeconds(0.5);
    Trace("ACT");
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordPuzzles), 1);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), goldBefore + 10)
        << "three new letters";
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 14)) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play level 2"));
    game.StepSeconds(1);
    ASSERT_EQ(controller->CurrentActiveLevel->levelData->GameLevelNumber, 2);
    const std::string levelTwo = controller->CurrentActiveLevel->levelData->Id();

    // Level 2's letters spell only its own words; the shared list is given one more word, so that
    // the board also has a bonus word to find.
    ASSERT_TRUE(game.StepUntil([] { return Nilo::WordManager::allWords != nullptr; }, 10));
    // The published set is replaced, not changed: a copy gets the extra word and the pointer is
    // then switched to it. Entries are lower case, while the wheel spells PTA in capitals, so the
    // lookup has to bridge the two.
    auto words = std::make_shared<Nilo::WordManager::WordSet>(*Nilo::WordManager::allWords);
    words->insert("pta");
    Nilo::WordManager::allWords = words;

    Trace("APT");
    EXPECT_EQ(controller->CurrentActiveLevel->levelSaveData->foundWords, std::vector<std::string>{"APT"});
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    // PTA uses the same three letters as APT but has no place on the board, so it is judged by the
    // word list and counted as an extra word.
    Trace("PTA");
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 5) << "paid when recorded";
    EXPECT_EQ(controller->CurrentActiveLevel->levelSaveData->extraWords, 1);
    // The payment and the count are checked at once, but the label is read a second later, after
    // its display has had time to catch up.
    game.StepSeconds(1);
    EXPECT_TRUE(controller->extraWords->extraWordsText->text().starts_with("1 "))
        << controller->extraWords->extraWordsText->text();
    // The picture goes to the temporary directory for looking at by eye; the test checks that it
    // could be written, not what it shows.
    EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + "wordconnect_level2_extra.png"));

    ASSERT_TRUE(game.ui().Tap("WordCanvas/TopBar/Back"));
    game.StepSeconds(2);
    EXPECT_EQ(game.ActiveScene(), "Map");
    // The window is closed first so that the section and the profile below are read in their final
    // state.
    game.CloseWindow();

    const JsonValue section = StoredSection();
    ASSERT_TRUE(section.is_object()) << section.dump();
    EXPECT_EQ(section["last_completed_level_number"], 1);
    ASSERT_EQ(section["levels"].size(), 1u);
    EXPECT_EQ(section["levels"][0]["id"], levelTwo);
    const JsonValue& record = section["levels"][0]["data"];
    EXPECT_EQ(record["extra_words"], 1);
    // The list is searched as dumped text, so the check holds whatever else the entry contains.
    EXPECT_NE(record["found_words"].dump().find("APT"), std::string::npos) << record.dump();
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    EXPECT_EQ(Json::GetInt((*profile)["_PlayerEconomy"], "CLOVER", 0), clovers + 5);

    // After a restart level 2 comes back with its word on the board and its bonus word counted.
    game.StartToHub();
    OpenWordConnect();
    // The pointer from before the restart belongs to the earlier scene, so the controller has to
    // be fetched again.
    controller = WordConnect::GameController::Instance();
    ASSERT_EQ(controller->CurrentActiveLevel->levelData->GameLevelNumber, 2);
    EXPECT_EQ(controller->CurrentActiveLevel->levelSaveData->extraWords, 1);
    EXPECT_TRUE(controller->extraWords->extraWordsText->text().starts_with("1 "))
        << controller->extraWords->extraWordsText->text();
    const auto* apt = controller->CurrentActiveLevel->levelData->GetLevelWordData("APT");
    ASSERT_TRUE(apt);
    // RowOf and ColOf turn a letter index into its cell, whichever way the word runs, so the loop
    // walks APT over the board.
    for (int i = 0; i < apt->Length(); ++i)
        EXPECT_EQ(controller->wordBoardGrid->CellAt(apt->RowOf(i), apt->ColOf(i))->CurrentState,
                  WordConnect::WordBoardCell::State::Found);
    EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + "wordconnect_level2_resumed.png"));
    game.CloseWindow();
}

TEST_F(WordConnectFlowTest, AFoundWordIsInTheDictionaryWithItsMeaningFromTheLocalDictionary) {
    game.StartToHub();
    // Past the first lessons, where the top bar shows the dictionary.
    for (int i = 0; i < 2; ++i) Nilo::GameLevelController::Increment(Nilo::Enums::MainGames::WordPuzzles);
    OpenWordConnect();
    auto controller = WordConnect::GameController::Instance();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->CurrentActiveLevel->levelData->GameLevelNumber, 3);
    // The word is taken from the level data, so the test survives a change of the level's content
    // as long as its first word can be traced.
    const std::string word = controller->CurrentActiveLevel->levelData->Words().front().Word;
    Trace(word);
    game.StepSeconds(1);

    ASSERT_TRUE(Shown("WordCanvas/TopBar/Dictionary"));
    ASSERT_TRUE(game.ui().Tap("WordCanvas/TopBar/Dictionary"));
    game.StepSeconds(1.5);
    ASSERT_TRUE(game.SeesText("Dictionary")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText(word)) << game.VisibleTextList();
    // Returns the first visible text that begins with the label, or an empty string. The empty
    // result lets the same lambda serve as the waiting condition and as the value to check.
    auto definition = [&] {
        for (const std::string& text : game.VisibleTexts())
            if (text.starts_with("Word: ")) return text;
        return std::string();
    };
    ASSERT_TRUE(game.StepUntil([&] { return !definition().empty(); }, 3)) << game.VisibleTextList();
    // The quote after the dash shows that a meaning follows the heading, so a definition with an
    // empty list does not pass.
    EXPECT_NE(definition().find("Definition:\n- \""), std::string::npos) << definition();
    EXPECT_FALSE(game.SeesText("The definition could not be loaded. Please try again later."));
    ASSERT_TRUE(game.TapText("Back"));
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.SeesText(word));
}

// In every language, for a new player: the lesson's label and the top bar keep their texts in
// place, and the level-complete popup stands whole on the screen over everything of the scene.
TEST_F(WordConnectFlowTest, InEveryLanguageLevelOneAndItsPopupKeepTheirTextsInPlace) {
    // The last argument puts a new player on the hub, which is where the body has to begin. The
    // body ends by quitting, so that the next language starts from a fresh game.
    testing_support::InEachLanguage(
        game, 0.5,
        [&] {
            OpenWordConnect();
            game.StepSeconds(1);
            // The lesson's label is looked up by its key in the current language, so this holds
            // without a list of translations.
            ASSERT_TRUE(game.SeesText(Nilo::LocalizationExtensions::GetLocalizedText("word_puzzle_fute1")))
                << game.VisibleTextList();
            auto spilling = game.SpillingTexts("WordCanvas");
            EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);

            Trace("CAT");
            game.StepSeconds(1);
            Trace("ACT");
            // Filled in by the waiting lambda below and used after it, so it has to live outside.
            // It is assigned again on each poll, since the popup does not exist at first.
            engine::Ref<engine::GameObject> popup;
            ASSERT_TRUE(game.StepUntil(
                [&] {
                    popup = Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj;
                    // Both the popup and its button may still be null while polling, so each is
                    // tested before use; an active Next button means the popup has finished
                    // opening.
                    auto* next = popup ? popup->Find("Frame/Buttons/Next") : nullptr;
                    return next && next->activeInHierarchy();
                },
                15));
            game.StepSeconds(1);
            const engine::Rect screen{0, 0, 1280, 720};
            const auto* frame = engine::RectTransform::Of(popup->Find("Frame"));
            EXPECT_TRUE(testing_support::Inside(frame->WorldRect(), screen));
            const auto* back = engine::RectTransform::Of(popup->Find("Frame/Back"));
            EXPECT_TRUE(testing_support::Inside(back->WorldRect(), screen));
            // Its dimmed backdrop covers the whole screen, the scene's top bar too.
            EXPECT_TRUE(testing_support::Inside(
                screen, engine::RectTransform::Of(popup->Find("Backdrop"))->WorldRect()));
            EXPECT_GT(popup->GetSiblingIndex(),
                      testing_support::UiDriver::Find("WordCanvas/TopBar")->GetSiblingIndex());
            // The overflow check is repeated with the popup open, because its own texts have
            // joined those of the scene.
            spilling = game.SpillingTexts("WordCanvas");
            EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
            game.Quit();
        },
        [&] { testing_support::NewPlayerOnTheHub(game); });
}

}  // namespace
