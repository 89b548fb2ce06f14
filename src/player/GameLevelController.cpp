#include "player/GameLevelController.h"

#include "app/App.h"
#include "player/PlayerProfile.h"

namespace Nilo {

int GameLevelController::GetLevel(Enums::MainGames game) {
    const auto* data = App::m_PlayerProfile ? App::m_PlayerProfile->_MainGameData.Find(game) : nullptr;
    return data ? data->Level : 1;
}

void GameLevelController::SetLevel(Enums::MainGames game, int level) {
    if (!App::m_PlayerProfile || !App::m_PlayerProfile->_MainGameData.Find(game)) return;
    App::m_PlayerProfile->_MainGameData.Set(game, {level});
}

int GameLevelController::GetMaxLevel(Enums::MainGames game) {
    switch (game) {
        case Enums::MainGames::WordPuzzles:
            return 3000;
        case Enums::MainGames::WordSearch:
            return 2996;
        case Enums::MainGames::DailyPhrase:
            return 449;
        case Enums::MainGames::VodirivAdiro_Boba:
            return 50000;
        case Enums::MainGames::FrogSling:
        case Enums::MainGames::LilypadJump:
            return 5000;
    }
    return 0;
}

}  // namespace Nilo
