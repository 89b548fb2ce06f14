/*
 * Holds the phase of the day and tells listeners when it changes. The events are static, so
 * listeners can subscribe without an instance.
 */
#include "teashop/CookingGameStateController.h"

#include "player/GameLevelController.h"
#include "services/Analytics.h"

namespace Nilo {

// Listeners hear of the start before the two analytics entries are logged.
void CookingGameStateController::StartGame() {
    InGame();
    const int day = GameLevelController::GetLevel(Enums::MainGames::VodirivAdiro_Boba);
    Services::Analytics::Analytics::LogGameStart(Enums::MainGames::VodirivAdiro_Boba, day);
    Services::Analytics::Analytics::LogLevelStart(Enums::MainGames::VodirivAdiro_Boba, day);
}

void CookingGameStateController::InGame() {
    currentState = GameState::InGame;
    OnInGame.Raise();
}

void CookingGameStateController::EndGame() {
    OnEndGame.Raise();
}

// EndGame only raises its event, so the state has to be stored here.
void CookingGameStateController::SetCurrentState(GameState state) {
    currentState = state;
    if (state == GameState::EndGame)
        EndGame();
    else if (state == GameState::InGame)
        InGame();
}

void CookingGameStateController::ResetStatics() {
    OnInGame.Clear();
    OnEndGame.Clear();
}

}  // namespace Nilo
