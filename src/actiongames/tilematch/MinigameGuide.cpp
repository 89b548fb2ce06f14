#include "actiongames/tilematch/MinigameGuide.h"

#include "actiongames/tilematch/Controller.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"

namespace Nilo::BonusGames::TileMatch {

void MinigameGuide::OnDisable() {
    // The game is quitting or its scene is going: nothing to start.
    if (ReferenceHolder::isQuitting) return;
    if (auto* game = engine::FindObjectOfType<Controller>();
        game && game->gameObject()->scene() == gameObject()->scene())
        game->StartGame();
}

}  // namespace Nilo::BonusGames::TileMatch
