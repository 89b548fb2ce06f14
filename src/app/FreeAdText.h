#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// The "free with an ad" label: the ad icon (inline sprite 3), a blank, then the localized word.
// Set once, when created.
class FreeAdText : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Nilo
