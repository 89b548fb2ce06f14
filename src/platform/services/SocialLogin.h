#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/services/SocialToken.h"

namespace engine::services {

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // empty unless the login failed
    std::optional<SocialToken> token;
};

// The social network's login SDK. Main thread; tasks finish there.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual bool isInitialized() const = 0;
    virtual Task<void> Initialize() = 0;
    // Tells the network that the app was opened.
    virtual void ActivateApp() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual std::optional<SocialToken> currentToken() const = 0;
    // Shows the network's login; a cancelled or failed login leaves the player logged out.
    virtual Task<SocialLoginResult> LogIn(std::vector<std::string> readPermissions) = 0;
    virtual void LogOut() = 0;
};

}  // namespace engine::services
