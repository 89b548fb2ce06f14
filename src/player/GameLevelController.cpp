/*
 * Keeps and reports progress per main game. Levels live in the _MainGameData of the loaded
 * profile: reads fall back to 1, while writes go through Entry, which logs and gives null when
 * there is nothing to change. The level limits come partly from the word games' own shipped
 * content and partly from constants, and the titles from localization keys. TotalLevelFromAllGames
 * builds on GetLevel, so the same fallback enters its sum.
 */
#include "player/GameLevelController.h"

#include "app/App.h"
#include "app/CoreExtensionMethods.h"
#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "wordgames/dailyphrase/DailyPhrase.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordsearch/GameManager.h"

namespace Nilo {

namespace {

// The games that count towards TotalLevelFromAllGames; a new main game must be added here as well
// as to the switches below.
constexpr Enums::MainGames kMainGames[] = {
    Enums::MainGames::WordPuzzles,       Enums::MainGames::WordSearch, Enums::MainGames::DailyPhrase,
    Enums::MainGames::VodirivAdiro_Boba, Enums::MainGames::FrogSling,  Enums::MainGames::LilypadJump,
};

// The game's stored entry; null (logged) when there is none to change.
Structs::MainGameData* Entry(Enums::MainGames game, const char* operation) {
    const std::string name = engine::EnumNames<Enums::MainGames>::ToName(game);
    if (!App::m_PlayerProfile) {
        engine::Log::Error(std::string("Levels: ") + operation + " of " + name +
                           " without a loaded profile; nothing changed");
        return nullptr;
    }
    auto* data = App::m_PlayerProfile->_MainGameData.Find(game);
    if (!data)
        engine::Log::Warning(std::string("Levels: ") + operation + " of " + name +
                             ", which has no stored level; nothing changed");
    // Points at the stored record, so a caller's change lands in the profile at once. A missing
    // entry is not created.
    return data;
}

}  // namespace

int GameLevelController::GetLevel(Enums::MainGames game) {
    const auto* data = App::m_PlayerProfile ? App::m_PlayerProfile->_MainGameData.Find(game) : nullptr;
    return data ? data->Level : 1;
}

void GameLevelController::SetLevel(Enums::MainGames game, int level) {
    if (auto* data = Entry(game, "setting the level")) data->Level = level;
}

void GameLevelController::Increment(Enums::MainGames game) {
    if (auto* data = Entry(game, "raising the level"))
        data->Level = CoreExtensionMethods::SaturatingAdd(data->Level, 1);
}

int GameLevelController::GetMaxLevel(Enums::MainGames game) {
    switch (game) {
        case Enums::MainGames::WordPuzzles:
            // No more than there are level files to play.
            return WordConnect::GameController::ShippedLevelCount();
        case Enums::MainGames::WordSearch:
            // No more than there are boards to play.
            return Vesko::WordSearch::GameManager::ShippedLevelCount();
        // The smaller limit wins: a LastLevel of 99 gives 80 when there are 80 phrases, and 100
        // when there are 120.
        case Enums::MainGames::DailyPhrase:
            // No more than the phrase table holds.
            return std::min(DailyPhrase::LastLevel + 1, DailyPhrase::ShippedPhraseCount());
        case Enums::MainGames::VodirivAdiro_Boba:
            return 50000;
        case Enums::MainGames::FrogSling:
        case Enums::MainGames::LilypadJump:
            return 5000;
    }
    return 0;
}

std::string GameLevelController::GetTitle(Enums::MainGames game) {
    const char* key = nullptr;
    switch (game) {
        case Enums::MainGames::WordPuzzles:
            key = "main_game_word_puzzles_title";
            break;
        case Enums::MainGames::WordSearch:
            key = "main_game_word_search_title";
            break;
        case Enums::MainGames::DailyPhrase:
            key = "main_game_daily_phrase_title";
            break;
        case Enums::MainGames::VodirivAdiro_Boba:
            key = "main_game_vodiriv_adiro_title";
            break;
        case Enums::MainGames::FrogSling:
            key = "main_game_frog_sling_title";
            break;
        case Enums::MainGames::LilypadJump:
            key = "main_game_lilypad_jump_title";
            break;
    }
    // The key is still null only when no case matched, so there is nothing to look up and the enum
    // name has to serve.
    if (!key) return ExtensionMethods::ToSpacedString(game);
    return LocalizationExtensions::GetLocalizedText(key);
}

// Without a profile each of the six games counts as 1, so the result is 6 and no mini-game wins
// are added. Every addition saturates, so a large sum stops at the limit instead of overflowing.
int GameLevelController::TotalLevelFromAllGames() {
    int total = 0;
    for (auto game : kMainGames) total = CoreExtensionMethods::SaturatingAdd(total, GetLevel(game));
    if (App::m_PlayerProfile)
        total = CoreExtensionMethods::SaturatingAdd(total, App::m_PlayerProfile->_TotalMiniGamesWon);
    return total;
}

}  // namespace Nilo
