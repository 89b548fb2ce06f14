#pragma once

#include "platform/services/FakeScript.h"
#include "platform/services/SocialLogin.h"

namespace engine::services {

// The login SDK for tests. `token` is the logged-in state; a login answers `loginResult` as the
// script's "LogIn" reply says, and its token (if any) becomes the current one. Make it with
// std::make_shared.
class FakeSocialLogin final : public SocialLogin, public std::enable_shared_from_this<FakeSocialLogin> {
public:
    FakeScript script;
    bool initialized = false;
    int activations = 0;
    std::optional<SocialToken> token;
    SocialLoginResult loginResult{false, "",
                                  SocialToken{SocialToken::kFacebook, "fake-social-user", "fake-token",
                                              std::chrono::system_clock::now() + std::chrono::hours(24)}};
    std::vector<std::vector<std::string>> loginPermissions;

    bool isInitialized() const override { return initialized; }
    Task<void> Initialize() override {
        return script.Complete("Initialize", [weak = weak_from_this()](bool ok) {
            if (auto self = weak.lock()) self->initialized = ok;
        });
    }
    void ActivateApp() override { ++activations; }
    bool isLoggedIn() const override { return token.has_value(); }
    std::optional<SocialToken> currentToken() const override { return token; }
    Task<SocialLoginResult> LogIn(std::vector<std::string> readPermissions) override {
        loginPermissions.push_back(std::move(readPermissions));
        return script.Answer("LogIn", loginResult, [weak = weak_from_this(), result = loginResult](bool ok) {
            if (auto self = weak.lock(); self && ok && result.token) self->token = result.token;
        });
    }
    void LogOut() override { token.reset(); }
};

}  // namespace engine::services
