/*
 * Builds board text in memory and runs a live word-search game on it, so that a test can drag
 * across cells and then read currencies, the stored level or the save text. The constructor sets
 * up the app, profiles, save manager, language and word list; a test then stores what it needs and
 * calls MakeGame. OnScreen and Select come after that, since they reach the grid through the
 * game's instance. The profiles and the word list are static, so each test's constructor puts new
 * ones in place.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "app/App.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLevels.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "support/EngineTest.h"
#include "ui/UiBuild.h"
#include "wordgames/WordManager.h"
#include "wordgames/WordTopBarContainer.h"
#include "wordgames/wordsearch/CharacterGrid.h"
#include "wordgames/wordsearch/GameManager.h"

namespace testing_support {

// A placement: word, starting row and column, column step, row step.
using Placed = std::tuple<std::string, int, int, int, int>;

// The column count is taken from the first row alone, so the rows must be equally long. Placements
// are not checked against the letters: a caller has to keep the two in step.
inline std::string BoardText(const std::vector<std::string>& rows, const std::vector<Placed>& placed,
                             const std::string& category = "Test") {
    engine::JsonValue board = engine::JsonValue::object();
    board["category"] = category;
    board["rows"] = static_cast<int>(rows.size());
    board["cols"] = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const auto& p : placed) board["words"].push_back(std::get<0>(p));
    engine::JsonValue grid = engine::JsonValue::array();
    for (const std::string& row : rows) {
        engine::JsonValue line = engine::JsonValue::array();
        for (char c : row) line.push_back(std::string(1, c));
        grid.push_back(line);
    }
    board["boardCharacters"] = grid;
    board["highlights"] = engine::JsonValue::array();
    board["extraWords"] = engine::JsonValue::array();
    board["wordPlacements"] = engine::JsonValue::array();
    for (const auto& [word, row, col, h, v] : placed)
        board["wordPlacements"].push_back({{"word", word}, {"row", row}, {"col", col}, {"h", h}, {"v", v}});
    return board.dump();
}

// CAT and BEE across, DOG down; ROW, OWL and SUV are words of the shared list that are not board words.
inline const std::vector<std::string> kGrid = {"CATQZ", "XBEED", "ROWLO", "HJKYG", "SUVMF"};
// Steps are column first, then row: DOG with (0, 1) starts at row 1, column 4 and reads D, O, G
// down rows 1, 2 and 3.
inline const std::vector<Placed> kWords = {{"CAT", 0, 0, 1, 0}, {"BEE", 1, 1, 1, 0}, {"DOG", 1, 4, 0, 1}};
// Has to stay below kGrid and kWords, because it is built from them during static initialisation,
// in order of definition.
inline const std::string kBoard = BoardText(kGrid, kWords);

// The word-search game as the word scene makes it, on test boards, with a profile, the local
// profile and the level-save registry; the level-save text is set before it wakes.
class WordSearchTest : public EngineTest {
protected:
    WordSearchTest() {
        engine::GameObject::Create("App")->AddComponent<Nilo::App>();
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        Nilo::App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
        engine::GameObject::Create("SaveManager")->AddComponent<Vesko::SaveManager>();
        Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
        // The list is in lower case while the board letters are in upper case.
        Nilo::WordManager::allWords = std::make_shared<const Nilo::WordManager::WordSet>(
            Nilo::WordManager::WordSet{"cat", "bee", "dog", "row", "owl", "suv"});
    }
    // The word list is static and would outlive the test, so it is dropped here.
    ~WordSearchTest() override { Nilo::WordManager::allWords.reset(); }

    // Whatever the game should find on waking has to be stored before this call. The scene keeps
    // the game; the reference is only borrowed.
    Vesko::WordSearch::GameManager& MakeGame(std::vector<std::string> files = {kBoard, kBoard, kBoard},
                                             bool start = true) {
        auto* canvas = Nilo::UiBuild::RootCanvas("Canvas", 0);
        Vesko::WordSearch::GameManager* game = nullptr;
        {
            engine::BuildScope quiet;
            Nilo::WordTopBarContainer::Build(canvas->gameObject());
            engine::GameObject* holder =
                Nilo::UiBuild::Rect(canvas->gameObject(), "Container", {0, -70}, {1920, 940})->gameObject();
            Vesko::WordSearch::GameManager::BuildTemplate(holder);
            game = holder->GetComponentInChildren<Vesko::WordSearch::GameManager>(true);
            // The boards are swapped in before the first Step, or the game would run a step
            // without them.
            game->levelFiles = std::move(files);
            // Names are rebuilt to match the files by index: three files give board_1.json to
            // board_3.json.
            game->levelFileNames.clear();
            for (std::size_t i = 0; i < game->levelFiles.size(); ++i)
                game->levelFileNames.push_back("board_" + std::to_string(i + 1) + ".json");
        }
        Step();
        // A failed start is recorded but does not stop the test. With start false the caller gets
        // a game on which StartLevel has not been called here.
        if (start) {
            EXPECT_TRUE(game->StartLevel());
        }
        Step();
        return *game;
    }

    static void SetStoredLevel(int level) {
        Nilo::App::m_PlayerProfile->_MainGameData.Set(Nilo::Enums::MainGames::WordSearch, {level});
    }
    static int StoredLevel() {
        return Nilo::App::m_PlayerProfile->_MainGameData.Get(Nilo::Enums::MainGames::WordSearch).Level;
    }
    static int Clovers() { return Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER); }
    static int Gold() { return Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES); }
    static void SetClovers(int n) {
        Nilo::EconomyFunctionsLocal::SetPlayerCurrency(Nilo::Enums::Currency::CLOVER, n, false);
    }
    // Makes a new save on each call, so the result shows the state at this moment. A save without
    // the section gives a default value instead of an error.
    static engine::JsonValue Section() {
        auto root = engine::Json::Parse(Vesko::SaveManager::Instance()->Save()).value;
        return root.is_object() && root.contains("wordsearch") ? root["wordsearch"] : engine::JsonValue();
    }

    // A cell without an item gets a far-off point, so a drag can also be aimed outside the grid.
    engine::Vec2 OnScreen(Vesko::WordSearch::Cell cell) {
        auto* item = Vesko::WordSearch::GameManager::Instance()->characterGrid->ItemAt(cell);
        return item ? engine::RectTransform::Of(item->gameObject())->WorldCenter()
                    : engine::Vec2{-1000, -1000};
    }
    // A drag from one cell towards another, released there.
    void Select(Vesko::WordSearch::Cell from, Vesko::WordSearch::Cell to, int pointer = 0) {
        // The drag is one jump with no points between, and the same pointer id has to go through
        // all three calls. The closing Step lets a test check the outcome straight after.
        auto& grid = *Vesko::WordSearch::GameManager::Instance()->characterGrid;
        grid.PointerDown(pointer, OnScreen(from));
        grid.Drag(pointer, OnScreen(to));
        grid.PointerUp(pointer);
        Step();
    }
};

}  // namespace testing_support
