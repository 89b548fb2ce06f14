/*
 * Plays tile match inside the running game and checks selection, gap closing, new rows, the speed
 * and line rules, and the end of a round, along with the parsing of the icon list. The fixture
 * reaches the board through the hub as a player would, then sets the speed to zero, so a test that
 * wants motion turns it on itself. Tests change the Controller and TileManager singletons
 * directly, step frames and read the same objects back. Row 0 is the lowest row, and the tiles
 * move with the mover, so sinking changes their world height but not their local position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actiongames/tilematch/Controller.h"
#include "actiongames/tilematch/Tile.h"
#include "actiongames/tilematch/TileManager.h"
#include "actiongames/tilematch/TileMatchScene.h"
#include "app/App.h"
#include "player/PlayerProfile.h"
#include "rewards/LevelCompletePopup.h"
#include "support/RealGame.h"
#include "support/UiDriver.h"

namespace {

using engine::Ref;
using Nilo::BonusGames::TileMatch::Controller;
using Nilo::BonusGames::TileMatch::Tile;
using Nilo::BonusGames::TileMatch::TileManager;

// Tile match opened from its card, the guide closed and the countdown over; the board held still.
class TileMatchTest : public testing_support::RealGameTest {
protected:
    void SetUp() override {
        game.StartToHub();
        ASSERT_TRUE(game.TapText("Frog Pond"));
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Frog/TileMatch/Play"));
        game.StepSeconds(3);
        ASSERT_TRUE(game.ui().Tap("TileMatchCanvas/Guide/Frame/Play"));
        // The countdown shows 3, 2, 1 and 0 for a second each and the round starts a second after
        // the 0, which makes four seconds; the extra 0.1 keeps the next check off that boundary.
        game.StepSeconds(4.1);
        ASSERT_TRUE(Controller::inst && Controller::inst->started);
        // A moving board would bring new rows and shift heights while a test steps time for other
        // reasons.
        Controller::inst->spd = 0;
    }
    static Controller& Game() { return *Controller::inst; }
    static TileManager& Board() { return *TileManager::inst; }
    // Null for an empty cell. The indices are not checked, so both must lie inside the current
    // grid.
    static Tile* At(int row, int column) { return Board().grid[row][column].get(); }
    // Gives the tile the icon `icon`.
    static void Paint(Tile* tile, int icon) {
        tile->Setup(Game()._Icons[icon].img, Game()._Icons[icon].index);
    }
    // A board of `rows` rows, every cell of column c with icon c % 6 unless `icons` says otherwise.
    static void Fixture(int rows) {
        // The tile objects are destroyed first, since replacing the grid only replaces the
        // references to them. Score and selection stay as they were, so a test that presses tiles
        // resets those itself.
        for (auto& row : Board().grid)
            for (auto& tile : row)
                if (tile) engine::DestroyImmediate(tile->gameObject());
        Board().numRows = rows;
        Board().grid.assign(rows, std::vector<Ref<Tile>>(Board().numColumns));
        // CreateTile takes the column before the row, the reverse of At. Neighbours in a row get
        // different icons, so a test paints the tiles it wants to match.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Board().numColumns; ++c) Board().CreateTile(c, r, c % 6);
    }
};

TEST_F(TileMatchTest, SelectingTiles) {
    struct Case {
        const char* name;
        std::vector<int> icons;  // of the tiles pressed, one press each, in row 0
        int score;
        int selectedAfter;
        bool gone;  // the pressed tiles were cleared
    };
    const Case cases[] = {
        {"three alike clear and score three", {2, 2, 2}, 3, 0, true},
        {"a mismatch deselects all three", {2, 2, 3}, 0, 0, false},
        {"two alike wait for a third", {4, 4}, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture(3);
        Game().score = 0;
        Game().tilesSelected.clear();
        // Held as Ref because a cleared tile's object is destroyed and its Ref then tests false,
        // which is how the check on `gone` can still ask about it.
        std::vector<Ref<Tile>> pressed;
        for (int i = 0; i < static_cast<int>(c.icons.size()); ++i) {
            Paint(At(0, i), c.icons[i]);
            pressed.emplace_back(At(0, i));
        }
        for (auto& tile : pressed) tile->SelectTile();
        game.StepSeconds(0.5);
        EXPECT_EQ(Game().score, c.score);
        EXPECT_EQ(Game().tilesSelected.size(), static_cast<size_t>(c.selectedAfter));
        for (auto& tile : pressed) {
            EXPECT_EQ(!tile, c.gone);
            if (tile) EXPECT_EQ(tile->selected, c.selectedAfter > 0);
        }
    }

    // A second press on a tile takes it back out; the selection never holds more than three.
    Fixture(3);
    // The last case left two tiles selected and Fixture has just destroyed them, so the list is
    // emptied before new presses are counted.
    Game().tilesSelected.clear();
    Tile* tile = At(0, 0);
    tile->SelectTile();
    tile->SelectTile();
    EXPECT_FALSE(tile->selected);
    EXPECT_TRUE(Game().tilesSelected.empty());
    // Icons 0, 1 and 2 do not match, so the third press empties the list at once, with no frame
    // stepped, and icon 3 begins a new selection.
    for (int i = 0; i < 4; ++i) {
        Paint(At(1, i), i);
        At(1, i)->SelectTile();
        EXPECT_LE(Game().tilesSelected.size(), 3u);
    }
    EXPECT_EQ(Game().tilesSelected.size(), 1u);  // the fourth, after three that did not match
}

TEST_F(TileMatchTest, ClearedTilesLeaveGapsThatTheTilesBelowCloseByMovingUp) {
    Fixture(3);
    // Column 0 loses its middle, column 1 its top, column 2 both upper tiles.
    Tile* keep0[] = {At(0, 0), At(2, 0)};
    Tile* keep1[] = {At(0, 1), At(1, 1)};
    Tile* keep2 = At(0, 2);
    for (Tile* matched : {At(1, 0), At(2, 1), At(1, 2), At(2, 2)}) matched->isMatched = true;
    Board().ShiftCells();
    game.StepSeconds(0.5);
    // Survivors keep their order and pack towards the highest row. In column 0 the tile in row 2
    // stays and the one in row 0 moves to row 1; in column 2 the only survivor goes from row 0 to
    // row 2. The cells left empty at the bottom are null.
    EXPECT_EQ(At(2, 0), keep0[1]);
    EXPECT_EQ(At(1, 0), keep0[0]);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(At(2, 1), keep1[1]);
    EXPECT_EQ(At(1, 1), keep1[0]);
    EXPECT_EQ(At(0, 1), nullptr);
    EXPECT_EQ(At(2, 2), keep2);
    EXPECT_EQ(At(1, 2), nullptr);
    EXPECT_EQ(At(0, 2), nullptr);
    // Each at its cell, after the glide.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (Tile* t = At(r, c)) {
                EXPECT_NEAR(t->transform().localPosition.x, Board().CellPosition(r, c).x, 1e-4f);
                EXPECT_NEAR(t->transform().localPosition.y, Board().CellPosition(r, c).y, 1e-4f);
            }
}

TEST_F(TileMatchTest, ANewRowArrivesOneRowAboveTheTopAfterTheBoardSinksBy168) {
    const int rows = Board().numRows;
    const float top = At(rows - 1, 0)->transform().localPosition.y;
    Tile* old = At(0, 0);
    const engine::Vec3 oldAt = old->transform().localPosition;
    Game().spd = 1;
    ASSERT_TRUE(game.StepUntil([&] { return Board().numRows == rows + 1; }, 3));
    // The arrival is noticed only after a whole step, by when the mover may have gone slightly
    // past the threshold, hence the tolerance.
    EXPECT_NEAR(Game()._Mover->transform.localPosition.y - 1.5f, -TileManager::kRowEvery, 0.03f);
    Game().spd = 0;
    game.StepSeconds(0.5);
    for (int c = 0; c < Board().numColumns; ++c)
        EXPECT_NEAR(At(rows, c)->transform().localPosition.y, top + Board().tileSpacingY, 1e-4f);
    // The new row is added at the end of the grid, so older tiles keep their row index. Their
    // local positions can be compared exactly because the mover does the sinking.
    EXPECT_EQ(At(0, 0), old);
    EXPECT_EQ(old->transform().localPosition, oldAt);
}

TEST_F(TileMatchTest, TheSpeedRampsFromTenPointsAndTheLineClimbsPastFifty) {
    // Far above the line, so nothing ends the game.
    Game()._Mover->transform.localPosition = {0, 60, 0};
    Game().spd = Game().initSpeed;
    Game().score = 9;
    // At 9 points a hundred frames leave the speed at 0.375; at 10 each frame adds one kSpeedStep.
    game.StepFrames(100);
    EXPECT_FLOAT_EQ(Game().spd, 0.375f);
    Game().score = 10;
    game.StepFrames(100);
    EXPECT_NEAR(Game().spd, 0.375f + 100 * Controller::kSpeedStep, 1e-4f);
    // Starts close to the top so that the ramp reaches it within the hundred frames. The bounds
    // allow an overshoot of less than one step, as when a step is added only while the speed is
    // still below the top.
    Game().spd = 0.6999f;
    game.StepFrames(100);
    EXPECT_GE(Game().spd, Controller::kTopSpeed);
    EXPECT_LT(Game().spd, Controller::kTopSpeed + Controller::kSpeedStep);

    const float lineStart = Game()._Line->transform.position().y;
    Game().score = 50;
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(Game()._Line->transform.position().y, lineStart);
    Game().score = 51;
    // One point over 50 sets the line moving, by 0.1 in two seconds or 0.05 a second.
    game.StepSeconds(2);
    EXPECT_NEAR(Game()._Line->transform.position().y, lineStart + 0.1f, 0.01f);
    // At that rate two seconds would carry the line from -3.01 to about -2.91; the bounds require
    // it to stop at kLineTop, less than 0.01 past it.
    Game()._Line->transform.SetPosition({0, -3.01f, 0});
    game.StepSeconds(2);
    EXPECT_GE(Game()._Line->transform.position().y, Controller::kLineTop);
    EXPECT_LT(Game()._Line->transform.position().y, Controller::kLineTop + 0.01f);
}

TEST_F(TileMatchTest, ARowMeetingTheLineAtOnceEndsTheGameOnce) {
    const int won = Nilo::App::m_PlayerProfile->_TotalGamesWon;
    // The whole bottom row onto the line in one step.
    const float bottom = At(0, 0)->transform().position().y;
    // Shifts the mover by the gap between line and row: with the row at -1 and the line at -3 it
    // would go down by 2, and every tile of the row would meet the line together.
    engine::Vec3 p = Game()._Mover->transform.localPosition;
    p.y += Game()._Line->transform.position().y - bottom;
    Game()._Mover->transform.localPosition = p;
    ASSERT_TRUE(game.StepUntil([&] { return Game().dead; }, 1));
    // Taps after the end do nothing.
    At(3, 3)->SelectTile();
    EXPECT_FALSE(At(3, 3)->selected);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Home"); }, 10)) << game.VisibleTextList();
    // Each tile of the row could report the end, so one popup and one added win show that only the
    // first report counts.
    EXPECT_EQ(engine::FindObjectsOfType<WordConnect::LevelCompletePopup>().size(), 1u);
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_TotalGamesWon, won + 1);
}

TEST_F(TileMatchTest, AnIconListThatCannotServeGivesTheBuiltInSix) {
    using Nilo::BonusGames::TileMatch::TileMatchScene;
    struct Case {
        const char* text;
        size_t icons;
    };
    // Five usable names are enough and two are not. An entry that is not a string is dropped
    // without rejecting the others, so six entries with a 7 among them give five icons.
    const Case cases[] = {
        {R"({"icons": ["tilematch/icon_0", "tilematch/icon_1", "tilematch/icon_2", "tilematch/icon_3",
                       "tilematch/icon_4"]})",
         5},
        {R"({"icons": ["tilematch/icon_0", "tilematch/icon_1"]})", 6},
        {R"({"icons": ["tilematch/icon_0", 7, "tilematch/icon_2", "tilematch/icon_3", "tilematch/icon_4",
                       "tilematch/icon_5"]})",
         5},
        {"not json", 6},
    };
    for (const Case& c : cases) {
        const auto icons = TileMatchScene::ParseIcons(c.text, "the test");
        EXPECT_EQ(icons.size(), c.icons) << c.text;
        // The index must equal the position even after an entry was dropped, so the five that
        // remain are numbered 0 to 4 without a hole.
        for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i].index, static_cast<int>(i));
    }
    EXPECT_TRUE(game.log().Contains("the built-in six stand in"));
}

}  // namespace
