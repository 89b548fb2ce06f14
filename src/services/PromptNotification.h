#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// Reports the player's answer to the notification prompt of the first-run onboarding.
class PromptNotification : public engine::Component {
public:
    void Accepted();
    void Rejected();
};

}  // namespace Nilo
