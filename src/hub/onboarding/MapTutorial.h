#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Button;
}

namespace Nilo {

// The tap pointer over a map building: it sits on the button until the player taps it, then saves
// and goes.
class MapTutorial : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    std::function<void()> action;

    void SetButton(engine::Button& button, std::function<void()> callback);
    void Clicked();

private:
    engine::UiEvent<>::ListenerId listener_ = 0;
};

}  // namespace Nilo
