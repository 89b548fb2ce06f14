#pragma once

#include <string>

#include "app/Enums.h"

namespace Nilo {

// A mini-game card of the game selector, as authored: what the card shows, the scene the game
// plays in, and its place on the prize wheel.
struct MiniGame {
    std::string Description;
    std::string Icon;
    std::string Scene;
    Enums::MiniGames Type = Enums::MiniGames::TileMatch;
    float WheelWeight = 0;
    Enums::ItemPurchaseType PurchaseType = Enums::ItemPurchaseType::None;
    int LevelUnlockedOn = 0;
    Enums::Currency CurrenicesToWin = Enums::Currency::SILVER_NOTES;
};

}  // namespace Nilo
