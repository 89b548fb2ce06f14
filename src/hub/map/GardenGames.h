#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "player/MiniGame.h"

namespace Nilo {

class GardenGame;

// Fills a mini game's card from its content record and starts the game's scene from its play.
class GardenGames : public engine::Component {
public:
    engine::Ref<GardenGame> _GameIcon;
    MiniGame _Type;
    // False while this build has not the game: the card says it is coming soon.
    bool inBuild = true;

    void Play();
    void OpenGuide();

protected:
    void Awake() override;
};

}  // namespace Nilo
