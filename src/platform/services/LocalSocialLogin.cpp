/*
 * Logs in the user id given at construction, ignoring the requested permissions and whether
 * Initialize ran. An empty id is reported in the result's error field, while the task itself still
 * succeeds.
 */
#include "platform/services/LocalSocialLogin.h"

#include "platform/services/RandomId.h"

namespace engine::services {

Task<void> LocalSocialLogin::Initialize() {
    initialized_ = true;
    return Task<void>::Completed();
}

Task<SocialLoginResult> LocalSocialLogin::LogIn(std::vector<std::string>) {
    SocialLoginResult result;
    if (userId_.empty()) {
        result.error = "no local social user is set";
        return Task<SocialLoginResult>::FromResult(result);
    }
    // Each login replaces the kept token with a new random one for the same user.
    token_ = SocialToken{SocialToken::kFacebook, userId_, RandomId::Hex(40),
                         std::chrono::system_clock::now() + std::chrono::hours(24 * 60)};
    result.token = token_;
    return Task<SocialLoginResult>::FromResult(result);
}

}  // namespace engine::services
