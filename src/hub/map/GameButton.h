#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
}

namespace Nilo {

// A card of the game selector: its guide button, and either its play button or, for a game this
// build does not have, its locked button saying the game is coming soon.
class GameButton : public engine::Component {
public:
    engine::Ref<engine::Button> _Info;
    engine::Ref<engine::Button> _PlayBtn;
    engine::Ref<engine::Button> _LockedBtn;

    // Play when the game can start, else the locked button.
    void ShowPlayable(bool playable);
};

}  // namespace Nilo
