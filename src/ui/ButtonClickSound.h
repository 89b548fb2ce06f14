#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/UiEvent.h"

namespace Nilo {

// Gives the button on its object the click sound and, when named, an analytics event with up to
// two properties. Without a music controller (after waiting a second for one) the button gets
// neither.
class ButtonClickSound : public engine::Component {
public:
    struct AnalyticEvent {
        std::string key, value;
    };

    std::string _AnalyticEvent;
    AnalyticEvent _Parameter, _Parameter2;
    engine::UiEvent<>::ListenerId listener = 0;

protected:
    void Start() override;

private:
    engine::Routine Hook();
    void OnClick();
};

}  // namespace Nilo
