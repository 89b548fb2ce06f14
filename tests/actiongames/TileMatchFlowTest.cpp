#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "actiongames/tilematch/Controller.h"
#include "actiongames/tilematch/Tile.h"
#include "actiongames/tilematch/TileManager.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using engine::Vec2;
using Nilo::BonusGames::TileMatch::Controller;
using Nilo::BonusGames::TileMatch::Tile;
using Nilo::BonusGames::TileMatch::TileManager;

constexpr const char* kCard = "HubCanvas/Screens/GameSelector/Cards/Frog/TileMatch/Play";

class TileMatchFlowTest : public testing_support::RealGameTest {
protected:
    void OpenTileMatch() {
        ASSERT_TRUE(game.TapText("Frog Pond")) << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap(kCard)) << game.VisibleTextList();
        game.StepSeconds(3);
        ASSERT_EQ(game.ActiveScene(), "TileMatch");
    }
    static Vec2 OnScreen(const Tile& tile) {
        return engine::Camera::main()->WorldToScreenPoint(tile.transform().position()).xy();
    }
    // Three tiles of one icon on the board, lowest rows first.
    static std::vector<Tile*> ThreeAlike() {
        std::map<int, std::vector<Tile*>> byIcon;
        for (const auto& row : TileManager::inst->grid)
            for (const auto& tile : row)
                if (tile) byIcon[tile->_MainIcon.index].push_back(tile.get());
        for (auto& [icon, tiles] : byIcon)
            if (tiles.size() >= 3) return {tiles[0], tiles[1], tiles[2]};
        return {};
    }
};

TEST_F(TileMatchFlowTest, FromTheSelectorThroughTheGuideAndCountdownToAClearedTripleAndTheEnd) {
    game.StartToHub();
    // A new player: nothing won yet.
    const int won = 0, box = 0;
    OpenTileMatch();

    // The guide first; the game waits behind it.
    EXPECT_TRUE(game.SeesText("Tile Match")) << game.VisibleTextList();
    game.StepSeconds(2);
    Controller* controller = Controller::inst.get();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->started);
    {
        // The guide's title rests on its frame's ribbon (113 below the top) and its button lies
        // inside the frame's lavender panel (56 above the bottom).
        const auto* frame =
            engine::RectTransform::Of(testing_support::UiDriver::Find("TileMatchCanvas/Guide/Frame"));
        const auto* title =
            engine::RectTransform::Of(testing_support::UiDriver::Find("TileMatchCanvas/Guide/Frame/Title"));
        const auto* play =
            engine::RectTransform::Of(testing_support::UiDriver::Find("TileMatchCanvas/Guide/Frame/Play"));
        ASSERT_TRUE(frame && title && play);
        EXPECT_NEAR(title->anchoredPosition().y, frame->rect().yMax() - 113, 15);
        EXPECT_GE(play->anchoredPosition().y + play->rect().yMin(), frame->rect().yMin() + 56);
    }
    ASSERT_TRUE(game.ui().Tap("TileMatchCanvas/Guide/Frame/Play"));
    game.Step();
    EXPECT_TRUE(game.SeesText("3"));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("2")) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("1"));
    // Taps during the countdown do nothing.
    auto three = ThreeAlike();
    ASSERT_EQ(three.size(), 3u);
    game.Tap(OnScreen(*three[0]));
    EXPECT_FALSE(three[0]->selected);
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("0"));
    EXPECT_FALSE(controller->started);
    // A second after "0" the game begins.
    game.StepSeconds(1);
    EXPECT_TRUE(controller->started);

    {
        // The picture: cream tiles with their icons over the lavender board, the red line below.
        engine::Bitmap frame = game.host().RenderFrame();
        if (const char* keep = std::getenv("TAMBREL_KEEP_PICTURES"))
            frame.WritePng(std::string(keep) + "/tile-board.png");
        const Tile* corner = TileManager::inst->grid[0][0].get();
        ASSERT_TRUE(corner);
        // Near the tile's upper left corner: its cream frame.
        const Vec2 at = OnScreen(*corner) + Vec2{-25, 25};
        const auto cream = frame.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GT(cream.r, 240);
        EXPECT_GT(cream.g, 230);
        // Between two of the line's light dashes.
        const Vec2 line =
            engine::Camera::main()->WorldToScreenPoint(controller->_Line->transform.position()).xy() +
            Vec2{-10, 0};
        const auto red = frame.GetPixel(static_cast<int>(line.x), static_cast<int>(line.y));
        EXPECT_GT(red.r, red.g + 40);
    }
    three = ThreeAlike();
    for (Tile* tile : three) game.Tap(OnScreen(*tile));
    game.Step();
    EXPECT_EQ(controller->score, 3);
    EXPECT_TRUE(game.SeesText("3")) << game.VisibleTextList();

    // Left alone, the board reaches the line; the popup without a level follows.
    ASSERT_TRUE(game.StepUntil([&] { return controller->dead; }, 60));
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Home"); }, 10)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Nice score!"));
    ASSERT_TRUE(game.TapText("Home"));
    ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == "Map"; }, 5));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Frog Games")) << game.VisibleTextList();

    game.Quit();
    auto after = testing_support::StoredProfile(game);
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["_TotalGamesWon"], won + 1);
    EXPECT_EQ((*after)["LuckyBox"]["Count"], box + 1);
}

}  // namespace
