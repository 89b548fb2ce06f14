#pragma once

#include "app/Enums.h"

namespace Nilo {

// The level store: each main game's stored level in the live player profile, and its fixed last
// level. The word games store a level index from 0, the others a level number from 1.
class GameLevelController {
public:
    // The stored level; 1 for a game the profile has no entry for (or while no profile is loaded).
    static int GetLevel(Enums::MainGames game);
    // Stores the level; nothing for a game the profile has no entry for.
    static void SetLevel(Enums::MainGames game, int level);
    // The last level of the game; 0 for a value that is no main game.
    static int GetMaxLevel(Enums::MainGames game);
    static bool IsLastLevelCompleted(Enums::MainGames game) { return GetLevel(game) >= GetMaxLevel(game); }
};

}  // namespace Nilo
