#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Button;
}

namespace Nilo {

// Guards a button against repeated taps: a tap switches it off, and it comes back on only when
// the sequential routine queue reaches its re-enable step (which waits a frame, or `_DelayTime`).
class ButtonSpam : public engine::Component {
public:
    bool isEndOfFrame = true;
    float _DelayTime = 0;
    engine::UiEvent<>::ListenerId listener = 0;
    engine::Ref<engine::Button> _Button;

    bool ShowDelayTime() const { return !isEndOfFrame; }
    bool IsEndOfFrame() const { return isEndOfFrame; }

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Routine ReEnable(engine::Ref<engine::Button> button, bool endOfFrame, float delay);
};

}  // namespace Nilo
