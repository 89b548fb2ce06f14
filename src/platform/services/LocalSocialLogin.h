#pragma once

#include <string>

#include "platform/services/SocialLogin.h"

namespace engine::services {

// A login without a network: the player is the configured social user, and each login hands out
// a fresh token valid for 60 days. Two data folders configured with the same user are one person
// on two devices. Tokens stay in memory, so every run starts logged out.
class LocalSocialLogin final : public SocialLogin {
public:
    explicit LocalSocialLogin(std::string userId) : userId_(std::move(userId)) {}

    bool isInitialized() const override { return initialized_; }
    Task<void> Initialize() override;
    void ActivateApp() override {}
    bool isLoggedIn() const override { return token_.has_value(); }
    std::optional<SocialToken> currentToken() const override { return token_; }
    Task<SocialLoginResult> LogIn(std::vector<std::string> readPermissions) override;
    void LogOut() override { token_.reset(); }

private:
    std::string userId_;
    bool initialized_ = false;
    std::optional<SocialToken> token_;
};

}  // namespace engine::services
