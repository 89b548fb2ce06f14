#pragma once

#include <string>

#include "app/Enums.h"
#include "app/SingletonComponent.h"

namespace Nilo {

// The level store: each main game's stored level in the live player profile, its title and its
// fixed last level. The word games store a level index from 0, the others a level number from 1.
// A scene manager whose operations are all static.
class GameLevelController : public SingletonComponent<GameLevelController> {
public:
    // The stored level; 1 for a game the profile has no entry for (or while no profile is loaded).
    static int GetLevel(Enums::MainGames game);
    // Stores the level; nothing (logged) for a game without an entry or without a profile.
    static void SetLevel(Enums::MainGames game, int level);
    // The stored level + 1, kept at the largest level; nothing for a game without an entry.
    static void Increment(Enums::MainGames game);
    // The last level of the game; 0 for a value that is no main game.
    static int GetMaxLevel(Enums::MainGames game);
    static bool IsLastLevelCompleted(Enums::MainGames game) { return GetLevel(game) >= GetMaxLevel(game); }
    // The game's localized title; for a value that is no main game, its name split into words.
    static std::string GetTitle(Enums::MainGames game);
    // The levels of the six main games and the mini-games won, summed (kept at the largest int).
    static int TotalLevelFromAllGames();
};

}  // namespace Nilo
