#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// A hub popup that shows off lilypad jump and opens the game selector on it.
class FrogSlingPopup : public engine::Component {
public:
    void GS();

protected:
    void Awake() override;
};

}  // namespace Nilo
