#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/UiEvent.h"

namespace Nilo {

// Announces that a screen was shown, and (unless told not to) hidden or destroyed, to whoever
// keeps track of the screens on top.
class UIActivator : public engine::Component {
public:
    bool _IncludeDeactivate = true;
    engine::UiEvent<> OnUIToggled;
    // Always raised when the screen is destroyed, before its last toggle: whoever lists the
    // screen drops it first, so the toggle is judged without it.
    engine::UiEvent<> OnUIDestroyed;

protected:
    void OnEnable() override { OnUIToggled.Invoke(); }
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Nilo
