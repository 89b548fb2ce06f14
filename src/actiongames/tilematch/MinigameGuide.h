#pragma once

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/ui/Text.h"

namespace Nilo::BonusGames::TileMatch {

// The how-to-play panel of a mini-game; closing it inside the game starts the game.
class MinigameGuide : public engine::Component {
public:
    Enums::MiniGames _Type = Enums::MiniGames::TileMatch;
    engine::Ref<engine::Text> _MinigameTitle;

protected:
    void OnDisable() override;
};

}  // namespace Nilo::BonusGames::TileMatch
