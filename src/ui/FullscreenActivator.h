#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// Registers its object with the hub's full-screen registry while it is shown, so that closing
// every full-screen panel reaches it.
class FullscreenActivator : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Nilo
