/*
 * Checks how the word board lays out a level, shows coins, hints and found words, and how
 * UIAnimation runs the letter effects. The board tests start level 0 of a small game, where CAT
 * lies across row 1 and ACT runs down column 0, so the two share the C at row 1, column 0. They
 * change the board or the saved record and then read the state of single cells. The animation
 * tests work on bare objects and step the clock by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "wordgames/WordConnectTest.h"
#include "wordgames/wordconnect/UIAnimation.h"

namespace {

using State = WordConnect::WordBoardCell::State;
using WordConnect::UIAnimation;

class WordBoardGridTest : public testing_support::WordConnectTest {
protected:
    WordConnect::WordBoardGrid& Board(WordConnect::GameController& game) { return *game.wordBoardGrid; }
    // A hidden letter keeps its text and is merely transparent, so the alpha of the colour tells
    // whether the player sees it.
    static bool LetterShown(const WordConnect::WordBoardCell& cell) {
        return cell.letterText->color().a > 0.99f;
    }
    // A UIAnimation leaves its object when it has finished, so a component still present on the
    // letter or its background means an effect is pending or running.
    static bool Animating(const WordConnect::WordBoardCell& cell) {
        return !cell.letterText->gameObject()->GetComponents<UIAnimation>().empty() ||
               !cell.letterBackground->gameObject()->GetComponents<UIAnimation>().empty();
    }
};

TEST_F(WordBoardGridTest, ACrossingIsOneCellListedOnceForEachWord) {
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    auto& board = Board(game);
    EXPECT_EQ(board.activeCells.size(), 6u);
    // The list holds the three cells of CAT and the three of ACT, 6 in total. Collecting the
    // pointers in a set merges the shared C, which leaves 5.
    std::set<WordConnect::WordBoardCell*> distinct;
    for (auto& cell : board.activeCells) distinct.insert(cell.get());
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_EQ(board.cellPlacements.size(), 3u);
    EXPECT_EQ(board.cellPlacements[2][1]->name, "cell_2_1");
    EXPECT_FALSE(board.CellAt(2, 2));
    auto* crossing = board.CellAt(1, 0);
    ASSERT_TRUE(crossing);
    // The crossing already carries its letter at the start; being hidden is a matter of alpha and
    // of an inactive background, not of empty text.
    EXPECT_EQ(crossing->letterText->text(), "C");
    EXPECT_FALSE(LetterShown(*crossing));
    EXPECT_FALSE(crossing->letterBackground->gameObject()->activeSelf());
}

TEST_F(WordBoardGridTest, CoinsShowOnlyWhileTheLevelIsAboveTheStoredLevel) {
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    auto& board = Board(game);
    EXPECT_TRUE(board.CellAt(1, 2)->HasCoin);  // CAT's coin
    EXPECT_TRUE(board.CellAt(0, 0)->HasCoin);  // ACT's coin
    EXPECT_FALSE(board.CellAt(1, 1)->HasCoin);
    EXPECT_TRUE(board.CellAt(1, 2)->coinObject->activeSelf());

    // The stored level counts completed levels. Level number 1 is above 0, so it shows coins, but
    // it is not above 1, so the same level started again has none.
    SetStoredLevel(1);  // level 1 done: a replay shows no coins
    ASSERT_TRUE(game.StartLevel(0));
    for (auto& cell : board.activeCells) EXPECT_FALSE(cell->HasCoin);
    EXPECT_FALSE(board.CellAt(1, 2)->coinObject->activeSelf());
}

TEST_F(WordBoardGridTest, SavedProgressIsShownAtOnceWithoutAnimation) {
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    // The record is edited in place and the level is started again, so the board has to rebuild
    // its cells from the saved words and hints.
    auto record = game.CurrentActiveLevel->levelSaveData;
    record->foundWords = {"CAT"};
    record->Hints("ACT")->at(0) = true;
    ASSERT_TRUE(game.StartLevel(0));
    auto& board = Board(game);
    for (int c = 0; c < 3; ++c) {
        auto* cell = board.CellAt(1, c);
        EXPECT_EQ(cell->CurrentState, State::Found);
        EXPECT_TRUE(LetterShown(*cell));
        EXPECT_FALSE(Animating(*cell));
    }
    EXPECT_EQ(board.CellAt(0, 0)->CurrentState, State::Hint);
    EXPECT_FALSE(board.CellAt(1, 2)->coinObject->activeSelf());
    // The hint covers index 0 of ACT, the A at row 0. The C shows as Found through CAT, and the T
    // at row 2 has neither, so it stays Blank.
    EXPECT_EQ(board.CellAt(2, 0)->CurrentState, State::Blank);
}

TEST_F(WordBoardGridTest, AFoundCellNeverChangesAndShownWordsLightUpLetterByLetter) {
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    auto& board = Board(game);
    // Words are taken by their index in the level data: 0 is ACT and 1 is CAT.
    const auto& cat = game.CurrentActiveLevel->levelData->Words()[1];
    const auto& act = game.CurrentActiveLevel->levelData->Words()[0];
    board.ShowWord(cat);
    auto* crossing = board.CellAt(1, 0);
    EXPECT_EQ(crossing->CurrentState, State::Found);
    EXPECT_TRUE(Animating(*board.CellAt(1, 2)));
    board.ShowLetterForHint(act, 1);  // the crossing C
    EXPECT_EQ(crossing->CurrentState, State::Found);
    // Even a direct request for Blank must leave a Found cell as it is. Without that rule, a hint
    // or reset on a crossing word could hide a letter the player has already earned.
    board.SetWordBoardState(*crossing, State::Blank, false, 0);
    EXPECT_EQ(crossing->CurrentState, State::Found);

    // The last letter starts two steps later than the first; all are done after the duration.
    StepSeconds(board.animationDuration + 0.1);
    EXPECT_FALSE(Animating(*board.CellAt(1, 2)));
    EXPECT_NEAR(board.CellAt(1, 2)->letterText->transform().localScale.x, 1, 1e-4);
}

struct EaseCase {
    UIAnimation::Style style;
    float half;
};

class UIAnimationTest : public testing_support::EngineTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(UIAnimationTest, EasesHalfWayAndEndsOnTheTargetThenGoes) {
    auto* go = engine::GameObject::Create("Thing");
    // The scale runs from 0 to 2 in one second, so the value at half time is twice the eased
    // fraction in the table.
    auto* animation = UIAnimation::ScaleX(*go, 0, 2, 1.0f);
    animation->style = GetParam().style;
    animation->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    animation->Play();
    EXPECT_FLOAT_EQ(go->transform.localScale.x, 0);  // the start value shows at once
    // Five frames of 0.1 reach 0.5 seconds. The six that follow bring the clock to 1.1, just past
    // the end, so rounding in the sum of the steps cannot leave the animation unfinished.
    StepFrames(5, 0.1);
    EXPECT_NEAR(go->transform.localScale.x, 2 * GetParam().half, 1e-3);
    StepFrames(6, 0.1);
    EXPECT_FLOAT_EQ(go->transform.localScale.x, 2);
    EXPECT_TRUE(go->GetComponents<UIAnimation>().empty());
}

// The fractions are those at half time: EaseIn gives 0.5 cubed, 0.125, and EaseOut gives 1 minus
// that, 0.875. Custom reads animationCurve, which the test sets to a straight line, hence 0.5.
INSTANTIATE_TEST_SUITE_P(Styles, UIAnimationTest,
                         ::testing::Values(EaseCase{UIAnimation::Style::Linear, 0.5f},
                                           EaseCase{UIAnimation::Style::EaseIn, 0.125f},
                                           EaseCase{UIAnimation::Style::EaseOut, 0.875f},
                                           EaseCase{UIAnimation::Style::Custom, 0.5f}));

TEST_F(WordBoardGridTest, AFactoryReusesTheObjectsAnimationOfThatType) {
    auto* go = engine::GameObject::Create("Thing");
    auto* first = UIAnimation::Alpha(*go, 0, 1, 1);
    // Asking for a second Alpha on the same object returns the first component, so two fades
    // cannot fight over one colour. ScaleY is a different type and gets its own, which makes two
    // components after three calls.
    auto* second = UIAnimation::Alpha(*go, 1, 0, 1);
    auto* other = UIAnimation::ScaleY(*go, 0, 1, 1);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(go->GetComponents<UIAnimation>().size(), 2u);
}

}  // namespace
