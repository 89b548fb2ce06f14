/*
 * Checks the level stored for each main game: its upper limit, completion, the sum over the games
 * and the localized title. The fixture places a fresh profile in the static App::m_PlayerProfile,
 * and the static GameLevelController functions work on its _MainGameData map. Tests change levels
 * through the controller and read them back there, going to the map directly only to take entries
 * away or to prove that none was added.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "app/App.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordsearch/GameManager.h"

namespace {

using Nilo::App;
using Nilo::GameLevelController;
using Game = Nilo::Enums::MainGames;

class GameLevelControllerTest : public testing_support::EngineTest {
protected:
    // A new profile already has an entry for the six games used here; without one, SetLevel and
    // Increment would be ignored.
    GameLevelControllerTest() { App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>(); }
    // Dereferences the static profile, so it is of no use once a test has reset it.
    Nilo::PlayerProfile& profile() { return *App::m_PlayerProfile; }
};

TEST_F(GameLevelControllerTest, TheLastLevelTableAndItsCompletion) {
    struct Row {
        Game game;
        int last;
    };
    // The first two limits come from the games' own shipped counts, so the table follows them when
    // levels are added; the other four are fixed numbers.
    for (auto [game, last] : {Row{Game::WordPuzzles, WordConnect::GameController::ShippedLevelCount()},
                              Row{Game::WordSearch, Vesko::WordSearch::GameManager::ShippedLevelCount()},
                              Row{Game::DailyPhrase, 449}, Row{Game::VodirivAdiro_Boba, 50000},
                              Row{Game::FrogSling, 5000}, Row{Game::LilypadJump, 5000}}) {
        SCOPED_TRACE(static_cast<int>(game));
        EXPECT_EQ(GameLevelController::GetMaxLevel(game), last);
        // Starts one below the limit. For DailyPhrase, 448 is not complete, and the increment to
        // 449 makes it so: reaching the last level is enough.
        GameLevelController::SetLevel(game, last - 1);
        EXPECT_FALSE(GameLevelController::IsLastLevelCompleted(game));
        GameLevelController::Increment(game);
        EXPECT_EQ(GameLevelController::GetLevel(game), last);
        EXPECT_TRUE(GameLevelController::IsLastLevelCompleted(game));
    }
    // A value outside the table has limit 0 and no entry, so its level reads 1, which already lies
    // past the limit.
    const auto stranger = static_cast<Game>(9);
    EXPECT_EQ(GameLevelController::GetMaxLevel(stranger), 0);
    EXPECT_TRUE(GameLevelController::IsLastLevelCompleted(stranger)) << "level 1 of no game counts as done";
}

TEST_F(GameLevelControllerTest, AGameWithoutAnEntryReadsOneAndIgnoresChanges) {
    profile()._MainGameData.Clear();
    // Leaves WordSearch as the only entry, at level 4, so that FrogSling has none.
    profile()._MainGameData.Set(Game::WordSearch, {4});
    GameLevelController::SetLevel(Game::FrogSling, 30);
    GameLevelController::Increment(Game::FrogSling);
    EXPECT_EQ(GameLevelController::GetLevel(Game::FrogSling), 1);
    EXPECT_FALSE(profile()._MainGameData.Contains(Game::FrogSling));
    GameLevelController::Increment(Game::WordSearch);
    EXPECT_EQ(GameLevelController::GetLevel(Game::WordSearch), 5);
    EXPECT_TRUE(log.Contains("FrogSling, which has no stored level", engine::LogLevel::Warning));
}

TEST_F(GameLevelControllerTest, WithoutAProfileLevelsReadOneAndChangesAreLogged) {
    App::m_PlayerProfile.reset();
    GameLevelController::SetLevel(Game::WordPuzzles, 3);
    GameLevelController::Increment(Game::WordPuzzles);
    EXPECT_EQ(GameLevelController::GetLevel(Game::WordPuzzles), 1);
    // Six games reading 1 each, and no mini games to add.
    EXPECT_EQ(GameLevelController::TotalLevelFromAllGames(), 6);
    EXPECT_TRUE(log.Contains("without a loaded profile", engine::LogLevel::Error));
}

TEST_F(GameLevelControllerTest, LevelsAndTheTotalNeverWrapAround) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameLevelController::SetLevel(Game::LilypadJump, kMax);
    GameLevelController::Increment(Game::LilypadJump);
    EXPECT_EQ(GameLevelController::GetLevel(Game::LilypadJump), kMax);
    // One game already holds the int maximum, so adding the other five has to stop there instead
    // of turning negative.
    EXPECT_EQ(GameLevelController::TotalLevelFromAllGames(), kMax);
}

TEST_F(GameLevelControllerTest, TheTotalSumsEveryMainGameAndTheMiniGamesWon) {
    // Each game gets a different level, so one that is left out or counted twice changes the sum:
    // 75 for the games plus 4 mini games, 79 in all.
    int level = 10;
    for (Game game : {Game::WordPuzzles, Game::WordSearch, Game::DailyPhrase, Game::VodirivAdiro_Boba,
                      Game::FrogSling, Game::LilypadJump})
        GameLevelController::SetLevel(game, level++);
    profile()._TotalMiniGamesWon = 4;
    EXPECT_EQ(GameLevelController::TotalLevelFromAllGames(), 10 + 11 + 12 + 13 + 14 + 15 + 4);
}

TEST_F(GameLevelControllerTest, TitlesAreLocalizedAndOtherValuesSpelledOut) {
    // The titles come from the localization manager, so it has to exist with a language set before
    // the first lookup.
    Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
    EXPECT_EQ(GameLevelController::GetTitle(Game::WordPuzzles), "Word Puzzles");
    EXPECT_EQ(GameLevelController::GetTitle(Game::LilypadJump), "Lilypad Jump");
    EXPECT_EQ(GameLevelController::GetTitle(static_cast<Game>(9)), "9") << "no name: its number";
}

}  // namespace
