#pragma once

#include <chrono>
#include <string>

namespace engine::services {

// An identity of a social network as its login SDK reports it. The token is the credential the
// back end checks; the doors never store or log it.
struct SocialToken {
    std::string provider;  // SocialToken::kFacebook
    std::string userId;
    std::string token;
    std::chrono::system_clock::time_point expiresAt;

    static constexpr const char* kFacebook = "facebook";
};

}  // namespace engine::services
