#pragma once

#include <string>

#include "app/Enums.h"
#include "platform/engine/Component.h"

// The play label of a game's card: "Play Level 12", or the no-new-levels text once the game's last
// level is done. Refreshed each time it is shown.
class ActiveLevelText : public engine::Component {
public:
    Nilo::Enums::MainGames _Game = Nilo::Enums::MainGames::WordPuzzles;
    std::string _BeginningText = "play_level";
    bool _AddOne = true;

protected:
    void OnEnable() override;
};
