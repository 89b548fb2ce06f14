/*
 * Drives a game controller through paid hints, first-use lessons, an extra word and free reveals,
 * then compares the saved character grid, the board cells, the buttons and the clover balance with
 * the expected outcome. Game() is the shared entry: it stores the level and the balance, builds
 * the top bar and the controller under one canvas and starts the level; the other fixtures derive
 * from HintRulesTest to reuse it. Tests that change the remote config or the word list do so
 * before calling it. Stored levels count from 0, so stored level 1 is the player's level 2.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/RemoteConfigValues.h"
#include "ui/CoinController1.h"
#include "ui/TutorialTag.h"
#include "wordgames/HintButtonHolder.h"
#include "wordgames/WordConnectTest.h"
#include "wordgames/WordManager.h"
#include "wordgames/WordTopBarContainer.h"
#include "wordgames/wordconnect/UIController.h"

namespace {

using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using WordConnect::GameController;
using State = WordConnect::WordBoardCell::State;

class HintRulesTest : public testing_support::WordConnectTest {
protected:
    // Language, level and balance are stored before the controller exists, so they are in place
    // for whatever it reads while being built or started. The balance on return can differ from
    // clovers: Game(1, 0) comes back with 100, because a lesson level tops the player up. The
    // stored level must stay below files, or there is no file to start.
    GameController& Game(int stored, int clovers, int files = 30) {
        Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
        SetStoredLevel(stored);
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, clovers, false);
        auto* canvas = Nilo::UiBuild::RootCanvas("Canvas", 0);
        GameController* game = nullptr;
        {
            engine::BuildScope quiet;
            Nilo::WordTopBarContainer::Build(canvas->gameObject());
            GameController::BuildTemplate(canvas->gameObject());
            game = canvas->gameObject()->GetComponentInChildren<GameController>(true);
            // All files hold the same board: CAT across row 1 and ACT down column 0, sharing the C
            // at (1, 0). The stored level therefore changes which buttons and lessons apply, not
            // the puzzle.
            game->levelFiles.assign(files, testing_support::kCatAct);
            game->levelFileNames.assign(files, "level.json");
        }
        Step();
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(game->StartLevel(stored));
        return *game;
    }
    static int Clovers() { return EconomyFunctionsLocal::GetCurrency(Currency::CLOVER); }
    static const WordConnect::LevelSaveData& Record(GameController& game) {
        return *game.CurrentActiveLevel->levelSaveData;
    }
};

// A single hint costs 100: 250 falls to 150, then to 50, and 50 no longer buys a third.
TEST_F(HintRulesTest, ASingleHintShowsTheEarliestHiddenLetterForItsPrice) {
    auto& game = Game(2, 250);
    game.ShowHint(0);
    // ACT and CAT both start hidden at index 0; ACT comes first.
    EXPECT_EQ(Record(game).characterGrid[0][0], u'A');
    EXPECT_EQ(game.wordBoardGrid->CellAt(0, 0)->CurrentState, State::Hint);
    EXPECT_EQ(Clovers(), 150);
    game.ShowHint(0);  // CAT's C at (1, 0) is ACT's second letter: index 0 of CAT wins
    EXPECT_EQ(Record(game).characterGrid[1][0], u'C');
    EXPECT_EQ(Clovers(), 50);
    game.ShowHint(0);  // too few clovers
    game.ShowHint(1);  // not the buttons' cost
    EXPECT_EQ(Clovers(), 50);
    EXPECT_EQ(Record(game).characterGrid[1][1], u' ');
}

// CAT fills row 1, so just A at (0, 0) and T at (2, 0) stay hidden. The hint runs out after two of
// its three letters and still costs the full 300: 1000 - 300 = 700.
TEST_F(HintRulesTest, AMultiHintThatFinishesTheLevelStopsThereAndPaysOnce) {
    auto& game = Game(2, 1000);
    game.OnWordSelected("CAT");
    game.ShowMultiHint(0);  // two hidden cells are left for three reveals
    EXPECT_TRUE(game.LevelFinished());
    EXPECT_EQ(Clovers(), 700);  // the price, once
    game.ShowHint(0);
    game.ShowMultiHint(0);
    game.TogglePlayerSelectingHint(0);
    EXPECT_FALSE(game.PlayerSelectingHint);
    EXPECT_EQ(Clovers(), 700);
}

// Picking mode is opened twice. The first time it is toggled off again and the balance stays at
// 500; the second time a cell is tapped and 200 is taken, leaving 300.
TEST_F(HintRulesTest, TheBullseyeChargesAtTheTapAndCancellingIsFree) {
    auto& game = Game(25, 500);
    game.TogglePlayerSelectingHint(0);
    EXPECT_TRUE(game.PlayerSelectingHint);
    EXPECT_TRUE(game.wordBoardGrid->CellAt(2, 0)->hintSelector->activeSelf());
    game.TogglePlayerSelectingHint(0);
    EXPECT_FALSE(game.PlayerSelectingHint);
    EXPECT_EQ(Clovers(), 500);

    game.TogglePlayerSelectingHint(0);
    game.wordBoardGrid->CellAt(2, 0)->Click();
    EXPECT_FALSE(game.PlayerSelectingHint);
    EXPECT_EQ(Record(game).characterGrid[2][0], u'T');
    EXPECT_EQ(Clovers(), 300);
    // (1, 1) is still hidden, so its selector is gone because picking ended, not because the cell
    // was revealed.
    EXPECT_FALSE(game.wordBoardGrid->CellAt(1, 1)->hintSelector->activeSelf());
}

struct ButtonsCase {
    int stored;
    bool shuffle, back;
};

class FirstLevelButtonsTest : public HintRulesTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(FirstLevelButtonsTest, TheFirstLevelsHideWhatTheyDoNotNeedYet) {
    const auto& c = GetParam();
    // Written before Game(), which starts the level and any lesson with it. Stored level 1 is
    // otherwise the single hint's lesson, as HintTutorialTest relies on.
    Nilo::RemoteConfigValues.LevelToRevealSingleHint = 10;  // no hint tutorial on these levels
    auto& game = Game(c.stored, 0);
    auto ui = WordConnect::UIController::Instance();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->_ShuffleBtn->activeSelf(), c.shuffle);
    EXPECT_EQ(ui->_ExtraWords->activeSelf(), c.shuffle);
    auto top = Nilo::WordTopBarContainer::Instance();
    EXPECT_EQ(top->_BackButton->activeSelf(), c.back);
    EXPECT_EQ(top->_Settings->activeSelf(), c.back);
    EXPECT_EQ(top->_Coins->activeSelf(), c.back);
    EXPECT_NE(top->_LevelText->text().find(std::to_string(c.stored + 1)), std::string::npos);
    (void)game;
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, FirstLevelButtonsTest,
                         ::testing::Values(ButtonsCase{0, false, false}, ButtonsCase{1, false, true},
                                           ButtonsCase{2, true, true}));

}  // namespace

namespace {

class HintTutorialTest : public HintRulesTest {};

// Follows the balance through two lessons: 0 is topped up to 100, the tap spends it down to 0, and
// a second lesson on a fresh record adds nothing.
TEST_F(HintTutorialTest, TheSingleHintTutorialTopsUpOncePerPlayer) {
    auto& game = Game(1, 0);  // level 2: the single hint's tutorial
    EXPECT_EQ(Clovers(), 100);
    auto ui = WordConnect::UIController::Instance();
    ASSERT_TRUE(ui->_SingleHintHolder->_Currency->gameObject()->activeSelf());
    EXPECT_FALSE(ui->_MultiHintHolder->_Locked->gameObject()->activeSelf());
    EXPECT_TRUE(ui->tutTag->g);
    ui->_SingleHintHolder->_Currency->Press();  // the tap also shows the hint
    EXPECT_EQ(Clovers(), 0);
    EXPECT_FALSE(ui->tutTag->g);
    EXPECT_TRUE(ui->_MultiHintHolder->_Locked->gameObject()->activeSelf());

    // The level again, with the hint used: no tutorial. A fresh record of it: tutorial, no top-up.
    ASSERT_TRUE(game.StartLevel(1));
    EXPECT_FALSE(ui->tutTag->g);
    game.levelSaveDatas.clear();
    ASSERT_TRUE(game.StartLevel(1));
    EXPECT_TRUE(ui->tutTag->g);
    // The top-up is remembered in the player's profile, apart from the level records cleared
    // above, so the lesson returns without its gift.
    EXPECT_EQ(Clovers(), 0);
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_HintTutorialTopUps, std::vector<std::string>{"Single"});
}

// Pointers to members let one test body read the unlock level, price and holder of whichever hint
// is taught. The lesson text just names the test instance.
struct LessonCase {
    const char* lesson;
    int Nilo::RemoteSettingValues::*level;
    int Nilo::RemoteSettingValues::*price;
    engine::Ref<Nilo::HintButtonHolder> WordConnect::UIController::*taught;
};

class HintLessonTest : public HintRulesTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(HintLessonTest, EachHintIsTaughtOnTheLevelThatUnlocksIt) {
    using WordConnect::UIController;
    const LessonCase& c = GetParam();
    // A null reference counts as not shown, so a holder without one of the buttons can be asked
    // too.
    auto shown = [](const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); };
    auto& values = Nilo::RemoteConfigValues;
    // Unlock levels count from 1 and stored levels from 0, hence the - 1. Sixty files leave room
    // for unlock levels above the default 30.
    Game(values.*c.level - 1, 0, 60);
    auto ui = UIController::Instance();
    ASSERT_TRUE(ui);
    EXPECT_EQ(Clovers(), values.*c.price) << "the first use is on the house";
    EXPECT_TRUE(ui->tutTag->g);
    const auto holders = {&UIController::_SingleHintHolder, &UIController::_MultiHintHolder,
                          &UIController::_BullseyeHintHolder};
    for (auto holder : holders) {
        const auto& h = (*ui).*holder;
        EXPECT_EQ(shown(h->_Currency), holder == c.taught);
        if (holder != c.taught) EXPECT_FALSE(shown(h->_Locked) || shown(h->_Ad));
    }
    // The tap ends the lesson: the other holders are back as the level has them.
    ((*ui).*c.taught)->_Currency->Press();
    EXPECT_FALSE(ui->tutTag->g);
    for (auto holder : holders)
        if (holder != c.taught) {
            const auto& h = (*ui).*holder;
            // The right button differs by lesson: after the single hint's, for example, the multi
            // hint is locked. Any of the three proves the holder is no longer blank.
            EXPECT_TRUE(shown(h->_Locked) || shown(h->_Currency) || shown(h->_Ad));
        }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, HintLessonTest,
    ::testing::Values(LessonCase{"Single", &Nilo::RemoteSettingValues::LevelToRevealSingleHint,
                                 &Nilo::RemoteSettingValues::SingleHintSilverNoteCost,
                                 &WordConnect::UIController::_SingleHintHolder},
                      LessonCase{"Bullseye", &Nilo::RemoteSettingValues::LevelToRevealBullseyeHint,
                                 &Nilo::RemoteSettingValues::BullseyeHintSilverNoteCost,
                                 &WordConnect::UIController::_BullseyeHintHolder},
                      LessonCase{"Multi", &Nilo::RemoteSettingValues::LevelToRevealMultiHint,
                                 &Nilo::RemoteSettingValues::MultiHintSilverNoteCost,
                                 &WordConnect::UIController::_MultiHintHolder}),
    [](const auto& info) { return std::string(info.param.lesson); });

}  // namespace

namespace {

class ExtraWordFlightTest : public HintRulesTest {};

TEST_F(ExtraWordFlightTest, TheCloversOfAnExtraWordAreSavedAtOnceAndCountedUpInTheTopBar) {
    WordConnect::CoinController1::Build();
    // TAC is not a word of the board, which makes it an extra word. The list is lower case and the
    // selection below upper case, so the lookup must bridge the two.
    Nilo::WordManager::allWords =
        std::make_shared<const Nilo::WordManager::WordSet>(Nilo::WordManager::WordSet{"tac"});
    auto& game = Game(2, 0);
    auto top = Nilo::WordTopBarContainer::Instance();
    top->_CoinsText->SetText("0");
    game.OnWordSelected("TAC");
    EXPECT_EQ(Clovers(), 5);  // paid with the word, before it lands
    StepSeconds(3);
    EXPECT_EQ(top->_CoinsText->text(), "5");
}

}  // namespace

namespace {

// The free reveals no button calls, on CAT across and ACT down (five cells, C shared).
struct FreeRevealCase {
    const char* name;
    std::function<void(GameController&)> reveal;
    int shownCells;
    int foundWords;
    bool finished;
};

class FreeRevealTest : public HintRulesTest, public ::testing::WithParamInterface<FreeRevealCase> {
protected:
    // Walks the grid rather than the words, so the shared C counts once: a full board gives 5, not
    // 3 + 3 = 6.
    static int ShownCells(GameController& game) {
        int shown = 0;
        for (const auto& row : Record(game).characterGrid)
            for (char16_t cell : row)
                shown +=
                    cell != WordConnect::LevelSaveData::Hidden && cell != WordConnect::LevelSaveData::NoCell;
        return shown;
    }
};

// A balance of 40 is below the 100 of a single hint, so a reveal that took the paid path could not
// go unnoticed.
TEST_P(FreeRevealTest, RevealsFreelyAndFinishesTheLevelWhenNothingIsLeft) {
    const FreeRevealCase& c = GetParam();
    auto& game = Game(3, 40);
    c.reveal(game);
    EXPECT_EQ(ShownCells(game), c.shownCells);
    EXPECT_EQ(Record(game).foundWords.size(), static_cast<std::size_t>(c.foundWords));
    EXPECT_EQ(game.LevelFinished(), c.finished);
    EXPECT_EQ(Clovers(), 40) << "free";
}

// Both words have three letters, so one random word shows 3 cells whichever is drawn, and the
// second adds the 2 still hidden. The first letters are A at (0, 0) and C at (1, 0): 2 cells,
// neither word complete. Asking for 20 letters shows the 5 there are and stops.
INSTANTIATE_TEST_SUITE_P(
    Reveals, FreeRevealTest,
    ::testing::Values(
        FreeRevealCase{"SeventyFiveCells", [](GameController& g) { g.ShowMultiHint2(); }, 5, 2, true},
        FreeRevealCase{"OneRandomWord", [](GameController& g) { g.RevealRandomWord(); }, 3, 1, false},
        FreeRevealCase{"TwoRandomWords",
                       [](GameController& g) {
                           g.RevealRandomWord();
                           g.RevealRandomWord();
                       },
                       5, 2, true},
        FreeRevealCase{"EveryFirstLetter", [](GameController& g) { g.ShowAllFirstHintForGrid(); }, 2, 0,
                       false},
        FreeRevealCase{"EveryFirstLetterTwice",
                       [](GameController& g) {
                           g.ShowAllFirstHintForGrid();
                           g.ShowAllFirstHintForGrid();  // CAT's first letter is shown: index 0 is taken
                       },
                       2, 0, false},
        FreeRevealCase{"ListLettersUntilDone", [](GameController& g) { g.ShowMultiHintForList(20); }, 5, 2,
                       true},
        FreeRevealCase{"NothingOnceFinished",
                       [](GameController& g) {
                           g.OnWordSelected("CAT");
                           g.OnWordSelected("ACT");
                           g.ShowMultiHint2();
                           g.RevealRandomWord();
                           g.ShowAllFirstHintForGrid();
                           g.ShowMultiHintForList(3);
                       },
                       5, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintRulesTest, ThePickedCellsWordIsOnlyShownAndTheLastLevelIsKnown) {
    auto& game = Game(29, 500);
    game.OnWordGridCellClicked2(2, 0);  // not picking
    EXPECT_NE(game.wordBoardGrid->CellAt(2, 0)->CurrentState, State::Found);
    game.TogglePlayerSelectingHint(0);
    game.OnWordGridCellClicked2(2, 0);
    StepSeconds(1);
    EXPECT_EQ(game.wordBoardGrid->CellAt(0, 0)->CurrentState, State::Found);
    EXPECT_EQ(game.wordBoardGrid->CellAt(2, 0)->CurrentState, State::Found);
    EXPECT_TRUE(Record(game).foundWords.empty());
    // Board and record part ways here: the cells of ACT look found, while the saved grid, the
    // found words and the balance are untouched.
    EXPECT_EQ(Record(game).characterGrid[2][0], WordConnect::LevelSaveData::Hidden);
    EXPECT_EQ(Clovers(), 500);

    EXPECT_TRUE(game.IsLastLevel(*game.CurrentActiveLevel->levelData)) << "the 30th of 30 files";
    EXPECT_FALSE(game.IsLastLevelInGameCompleted());
    // A stored level equal to the number of files means all are done: 29 still points at the last
    // file, 30 points past it.
    SetStoredLevel(30);
    EXPECT_TRUE(game.IsLastLevelInGameCompleted());
}

}  // namespace
