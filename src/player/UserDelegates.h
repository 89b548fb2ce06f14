#pragma once

#include "platform/engine/Event.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// Change notices about the player's user record.
class UserDelegates {
public:
    // Raised after the stored user name was changed.
    static inline engine::Event<> UsernameUpdated;

    static void ResetStatics() { UsernameUpdated.Clear(); }
    TAMBREL_STATICS_RESET(ResetStatics);
};

}  // namespace Nilo
