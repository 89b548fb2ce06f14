#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Nilo {

// Keeps its canvas scaler's width/height match at the aspect-ratio manager's value for the hub's
// game state: applied when enabled and again on every state change, also while disabled (once
// subscribed, a scaler follows until it is destroyed). Without a manager the scaler stays as
// authored.
class UIScaler : public engine::Component {
public:
    // Raised by the hub registry each time it stores a new game state.
    static inline engine::Event<> Changed;

    bool useDefaultSettings = false;

    // Sets the canvas scaler on the component's object from the manager; nothing when either is
    // missing.
    static void ApplyTo(const engine::Component& onCanvas, bool useDefault);

protected:
    void OnEnable() override;

private:
    void Apply();

    engine::Subscription changed_;
};

}  // namespace Nilo
