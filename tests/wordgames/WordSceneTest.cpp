/*
 * Drives the word-connect scene as a player would, from the hub map through the game selector and
 * back, and checks what is on screen, in the log and in the save text. The fixture adds the real
 * scene builder and a save registry to the hub; the tests enter by taps on object paths and then
 * step simulated seconds so that transitions can finish. Changes to the profile or the template
 * registry come before entering, so that the scene finds them when it opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Config.h"
#include "app/HubTest.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Json.h"
#include "player/PlayerLevels.h"
#include "player/SaveManager.h"
#include "wordgames/WordGameController.h"
#include "wordgames/WordScene.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/WordBoardGrid.h"

namespace {

using engine::Json;

// The hub as the player has it after start-up, with the real word scene and the level-save
// registry of the run.
class WordSceneTest : public testing_support::HubTest {
protected:
    WordSceneTest() {
        engine::SceneManager::Register(Nilo::Config::Scenes::wordScene, &Nilo::WordScene::Build);
        auto* kept = engine::GameObject::Create("SaveManager");
        kept->AddComponent<Vesko::SaveManager>();
        // The save registry has to outlive the switch to the Word scene, because the save text is
        // asked from its instance there.
        engine::DontDestroyOnLoad(kept);
        Step();
    }

    // The ASSERT macros need a void function, and a failed tap ends only this helper, not the
    // calling test.
    void EnterWordConnect() {
        ASSERT_TRUE(ui.Tap("Map/MapCanvas/School/Building"));
        StepSeconds(0.5);
        ASSERT_TRUE(ui.Tap("HubCanvas/Screens/GameSelector/Cards/Words/WordPuzzles/Play"));
        StepSeconds(2.5);
    }
    static WordConnect::WordBoardGrid* Board() {
        auto game = WordConnect::GameController::Instance();
        return game ? game->wordBoardGrid.get() : nullptr;
    }
    // A path that finds nothing counts as not visible, just like an object under an inactive
    // parent, so when a scene object is renamed these paths must follow.
    bool Visible(const std::string& path) const {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(WordSceneTest, TheSelectorsCardOpensLevelOneWithItsCellsHiddenAndNoHintButton) {
    EnterWordConnect();
    EXPECT_EQ(ActiveScene(), "Word");
    auto* board = Board();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->activeCells.size(), 6u);  // CAT and ACT, crossing once
    // Hidden means state Blank and a transparent letter; the cell object itself stays active.
    for (auto& cell : board->activeCells) {
        EXPECT_EQ(cell->CurrentState, WordConnect::WordBoardCell::State::Blank);
        EXPECT_LT(cell->letterText->color().a, 0.01f);
        EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
    }
    for (const char* hint : {"SingleHint", "MultiHint", "BullseyeHint"})
        for (const char* button : {"Currency", "Locked", "Ad"})
            EXPECT_FALSE(
                Visible(std::string("WordCanvas/WordContainer/WordConnect/Hints/") + hint + "/" + button));
    EXPECT_FALSE(Visible("WordCanvas/TopBar/Dictionary"));  // not in the first lessons

    // The started level is part of the next save, marked seen.
    const auto saved = Json::Parse(Vesko::SaveManager::Instance()->Save()).value;
    const auto& record = saved["save_data_grid"]["levels"][0];
    EXPECT_EQ(record["id"], "wc-tutorial-cat-act");
    EXPECT_EQ(record["data"]["level_seen"], true);
}

TEST_F(WordSceneTest, SettingsOpenAndCloseAndBackLeadsToTheSelectorAndThenTheMap) {
    profile()._MainGameData.Set(Nilo::Enums::MainGames::WordPuzzles, {2});  // past the first levels' lessons
    EnterWordConnect();
    ASSERT_TRUE(ui.Tap("WordCanvas/TopBar/Settings"));
    StepSeconds(1);
    ASSERT_TRUE(Visible("PopupCanvas/PopupParent/WordSettings"));
    EXPECT_TRUE(Visible("PopupCanvas/PopupParent/WordSettings/Frame/PuzzleHowTo"));
    EXPECT_FALSE(Visible("PopupCanvas/PopupParent/WordSettings/Frame/SearchHowTo"));
    ASSERT_TRUE(ui.Tap("PopupCanvas/PopupParent/WordSettings/Frame/Close"));
    StepSeconds(2);
    EXPECT_FALSE(Visible("PopupCanvas/PopupParent/WordSettings"));

    ASSERT_TRUE(ui.Tap("WordCanvas/TopBar/Back"));
    StepSeconds(1.5);
    // Back leads up one step at a time: first the selector, with the scene unloaded and its
    // controller gone, and the map only after Close.
    EXPECT_EQ(Loaded("Word"), 0);
    EXPECT_TRUE(Shown(registry->_GameSelector));
    EXPECT_FALSE(WordConnect::GameController::Instance());
    ASSERT_TRUE(ui.Tap("HubCanvas/Screens/GameSelector/Close"));
    StepSeconds(0.5);
    EXPECT_TRUE(MapShown());
}

TEST_F(WordSceneTest, AMissingTemplateIsLoggedAndLeadsBackToTheSelector) {
    // Without a template the scene still opens, then logs and leaves by itself, so no Back tap is
    // made here, only a longer wait.
    registry->_WordPuzzles = nullptr;
    EnterWordConnect();
    StepSeconds(1.5);
    EXPECT_TRUE(log.Contains("no game template for WordPuzzles"));
    EXPECT_EQ(Loaded("Word"), 0);
    EXPECT_TRUE(Shown(registry->_GameSelector));
}

}  // namespace
