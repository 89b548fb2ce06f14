#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
}

namespace Nilo {

// A game's guide over the selector: its title, a short how-to and a close button that takes the
// guide away.
class GameGuide : public engine::Component {
public:
    engine::Ref<engine::Button> _Close;

    void Close();

protected:
    void Awake() override;
};

}  // namespace Nilo
