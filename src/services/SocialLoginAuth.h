#pragma once

#include <string>

#include "platform/engine/Task.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// Connects a social-network account to the player's game account, and takes it off again.
// Linking keeps the current account; an identity that another account already holds switches
// the device to that account and merges its cloud profile into the one here. Main thread.
class SocialLoginAuth {
public:
    static constexpr const char* ReadPermission = "public_profile";
    // The pause between signing out and signing in with the social identity on a switch.
    static constexpr double SwitchPauseSeconds = 2;

    // The social network's access token last obtained. Kept in memory only: never logged or stored.
    static inline std::string Token;

    // Logs in to the social network (unless a valid login is there) and links it, or switches to
    // the account that holds it. Always ends with the loading overlay closed; never throws.
    static engine::Task<void> Login();
    // The social network holds an access token that has not expired by the game clock's UTC time.
    static bool TokenIsValid();
    // Links the social network's current identity (the argument is not used) to the signed-in
    // account; on a switch it ends once the cloud check has started, not after the merge.
    static engine::Task<void> LinkWithSocialAsync(std::string token);
    static engine::Task<void> UnlinkSocialAsync();

    static void ResetStatics() { Token.clear(); }
    TAMBREL_STATICS_RESET(ResetStatics);

private:
    static engine::Task<void> SwitchAccount();
};

}  // namespace Nilo
