/*
 * Signs the player in to the social network, links that identity to the game account and, when
 * another account already holds it, moves the device over to that account. Login obtains a token
 * and passes on to LinkWithSocialAsync, which calls SwitchAccount only for the already-linked
 * error. The steps share the loading overlay, opened by Login and closed on the paths that end the
 * work. A switch clears App::isLoggedIn and then hands over to AccountController for the cloud
 * profile.
 */
#include "services/SocialLoginAuth.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/services/BackendError.h"
#include "platform/services/GameBackend.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/SocialLogin.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "player/AccountController.h"
#include "player/LoadingOverlay.h"
#include "services/Analytics.h"

namespace Nilo {

using engine::Log;
using engine::services::BackendError;
using engine::services::BackendErrorKind;
using engine::services::ServiceDoors;
using engine::services::SocialToken;

namespace {

using Services::Analytics::Analytics;

// The error's own text: the doors keep tokens out of their messages.
std::string Describe(const std::exception& e) {
    // Backend errors carry a numeric code that what() alone would not show, so it is put in front.
    if (auto* backend = dynamic_cast<const BackendError*>(&e))
        return "error " + std::to_string(backend->code()) + ": " + backend->what();
    return e.what();
}

// Turns the game clock's ticks into a time point that can be compared with a token's expiry. One
// second past the epoch is 10,000,000 ticks, times 100 gives 1,000,000,000 ns.
std::chrono::system_clock::time_point GameClockNow() {
    const std::int64_t ticks = engine::Clock::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks;
    // A tick is 100 ns.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(ticks * 100)));
}

}  // namespace

bool SocialLoginAuth::TokenIsValid() {
    const std::optional<SocialToken> token = ServiceDoors::socialLogin().currentToken();
    return token && token->expiresAt > GameClockNow();
}

engine::Task<void> SocialLoginAuth::Login() {
    LoadingOverlay::Open("generic_loading");
    try {
        auto& sdk = ServiceDoors::socialLogin();
        // A login that is still valid skips the network's own dialog and goes straight to linking.
        if (sdk.isLoggedIn() && TokenIsValid()) {
            Token = sdk.currentToken()->token;
            co_await LinkWithSocialAsync(Token);
            co_return;
        }
        std::vector<std::string> permissions{ReadPermission};
        const engine::services::SocialLoginResult result = co_await sdk.LogIn(std::move(permissions));
        // Having no token is not treated as an exception: a reason is logged if the result gives
        // one, the overlay closes and nothing is linked.
        if (!sdk.isLoggedIn() || !result.token) {
            if (!result.error.empty()) Log::Warning("Social login failed: " + result.error);
            LoadingOverlay::Close();
            co_return;
        }
        Token = result.token->token;
        co_await LinkWithSocialAsync(Token);
    } catch (const std::exception& e) {
        Log::Error("Social sign-in failed: " + Describe(e));
        LoadingOverlay::Close();
    }
}

engine::Task<void> SocialLoginAuth::LinkWithSocialAsync(std::string /*token*/) {
    auto& backend = ServiceDoors::backend();
    if (!backend.isSignedIn()) LoadingOverlay::Close();
    // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and
    // the switch is awaited after the try block.
    bool linkedElsewhere = false;
    try {
        const std::optional<SocialToken> current = ServiceDoors::socialLogin().currentToken();
        // Caught by the handler below; its kind is not AccountAlreadyLinked, so it is logged and
        // the overlay closes without a switch.
        if (!current)
            throw BackendError(BackendErrorKind::Authentication, "the social network holds no login");
        co_await backend.LinkSocial(*current);
        Analytics::LogEvent("connect_facebook_successful");
        LoadingOverlay::Close();
        co_return;
    } catch (const BackendError& e) {
        if (e.kind() == BackendErrorKind::AccountAlreadyLinked) {
            linkedElsewhere = true;
        } else {
            Log::Error("Linking the social account failed: " + Describe(e));
            LoadingOverlay::Close();
        }
    } catch (const std::exception& e) {
        Log::Error("Linking the social account failed: " + Describe(e));
        LoadingOverlay::Close();
    }
    if (linkedElsewhere) co_await SwitchAccount();
}

engine::Task<void> SocialLoginAuth::SwitchAccount() {
    Log::Error("The social identity is already linked to another account; switching to that account");
    auto& backend = ServiceDoors::backend();
    // Nothing is saved until the other account's profile has been merged in.
    App::isLoggedIn = false;
    backend.SignOut(false);
    co_await engine::DelayRealtime(SwitchPauseSeconds);
    // Stays false on any failure, including a lost social login, and so selects the way back
    // below. That way needs co_await too, so it also sits outside the handler.
    bool switched = false;
    try {
        const std::optional<SocialToken> current = ServiceDoors::socialLogin().currentToken();
        if (!current) throw BackendError(BackendErrorKind::Authentication, "the social login went away");
        co_await backend.SignInWithSocial(*current);
        switched = true;
    } catch (const std::exception& e) {
        Log::Error("Signing in with the social account failed: " + Describe(e));
        LoadingOverlay::Close();
    }
    if (!switched) {
        // Back to the account this device had, so the run keeps its cloud saves.
        try {
            co_await backend.SignInAnonymously();
        } catch (const std::exception& e) {
            Log::Error("Signing back in to this device's account failed: " + Describe(e));
        }
        // Shown after the return to the device's account has been tried, whether or not that
        // worked.
        if (auto registry = ReferenceHolder::Instance())
            registry->OpenGenericPopup("generic_ohno", "social_switch_failed_desc", "generic_okay",
                                       "social_switch_failed", nullptr, false);
    }
    // Reached after a successful switch and after a failed one, since both signed out and cleared
    // the login flag. With no controller to run the check, the flag is set and the overlay closed
    // here instead.
    if (AccountController::instance) {
        AccountController::instance->CheckForConflict();
    } else {
        Log::Error("No account start-up to read the cloud profile after the switch");
        App::isLoggedIn = true;
        LoadingOverlay::Close();
    }
}

engine::Task<void> SocialLoginAuth::UnlinkSocialAsync() {
    LoadingOverlay::Open("generic_loading");
    try {
        co_await ServiceDoors::backend().UnlinkSocial(SocialToken::kFacebook);
        Log::Info("The social account was unlinked");
        Analytics::LogEvent("disconnect_facebook_successful");
    } catch (const std::exception& e) {
        Log::Error("Unlinking the social account failed: " + Describe(e));
    }
    // Errors are caught above, so success and failure both get here and the overlay does not stay
    // up.
    LoadingOverlay::Close();
}

}  // namespace Nilo
