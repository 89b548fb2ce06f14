#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The day's switch: before play (upgrades can be bought), in play. The tea shop never enters
// EndGame: winning and losing are the day controller's own flags.
class CookingGameStateController : public SingletonComponent<CookingGameStateController> {
public:
    enum class GameState { PreGame = 0, InGame = 1, EndGame = 2 };
    using GameEvent = engine::Event<>;

    static inline GameEvent OnInGame;
    static inline GameEvent OnEndGame;

    GameState currentState = GameState::PreGame;

    // The player starts the day from the start panel.
    void StartGame();
    void InGame();
    void EndGame();
    GameState CurrentState() const { return currentState; }
    void SetCurrentState(GameState state);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);
};

}  // namespace Nilo
