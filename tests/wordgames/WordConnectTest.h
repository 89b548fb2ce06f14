#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/PlayerLevels.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "support/EngineTest.h"
#include "ui/UiBuild.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/WordBoardGrid.h"

namespace testing_support {

// Two crossing words: CAT across row 1, ACT down column 0 (its C is CAT's C).
inline const std::string kCatAct = R"({"id":"cat-act","letters":"CAT","words":[
  {"word":"CAT","awardCoins":true,"vertical":false,"rowIndex":1,"colIndex":0,"coinIndices":[2]},
  {"word":"ACT","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[0]}],
  "rowCount":3,"colCount":3})";
inline const std::string kTops = R"({"id":"tops","letters":"TOPS","words":[
  {"word":"TOPS","vertical":false,"rowIndex":0,"colIndex":0},
  {"word":"POT","vertical":true,"rowIndex":0,"colIndex":2}],"rowCount":3,"colCount":4})";

// A word-connect game controller on a board, with a profile and the level-save registry, the
// way the word scene makes it; the level-save text is set before it wakes.
class WordConnectTest : public EngineTest {
protected:
    WordConnectTest() {
        // The wallet takes nothing away without the application object.
        engine::GameObject::Create("App")->AddComponent<Nilo::App>();
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        engine::GameObject::Create("SaveManager")->AddComponent<Vesko::SaveManager>();
    }

    WordConnect::GameController& MakeGame(std::vector<std::string> files = {kCatAct, kTops}) {
        using namespace Nilo::UiBuild;
        auto* canvas = RootCanvas("Canvas", 0);
        engine::GameObject* root = Fill(canvas->gameObject(), "Game")->gameObject();
        root->SetActive(false);
        auto* boardRect = Rect(root, "Board", {0, 0}, {900, 700});
        auto* board = boardRect->gameObject()->AddComponent<WordConnect::WordBoardGrid>();
        auto* game = root->AddComponent<WordConnect::GameController>();
        game->wordBoardGrid = board;
        game->levelFiles = std::move(files);
        for (int i = 0; i < static_cast<int>(game->levelFiles.size()); ++i)
            game->levelFileNames.push_back("level_" + std::to_string(i + 1) + ".json");
        root->SetActive(true);
        Step();
        return *game;
    }

    static void SetStoredLevel(int level) {
        Nilo::App::m_PlayerProfile->_MainGameData.Set(Nilo::Enums::MainGames::WordPuzzles, {level});
    }
    static int StoredLevel() {
        return Nilo::App::m_PlayerProfile->_MainGameData.Get(Nilo::Enums::MainGames::WordPuzzles).Level;
    }
    static std::string SaveText() { return Vesko::SaveManager::Instance()->Save(); }
};

}  // namespace testing_support
