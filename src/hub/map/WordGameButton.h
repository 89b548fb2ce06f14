#pragma once

#include "app/Enums.h"
#include "hub/map/GameButton.h"

namespace Nilo {

// A word game's card: play enters the word scene with the game (or says to check back later).
class WordGameButton : public GameButton {
public:
    Enums::MainGames _Type = Enums::MainGames::WordPuzzles;

    void Play();

protected:
    void Awake() override;
};

}  // namespace Nilo
