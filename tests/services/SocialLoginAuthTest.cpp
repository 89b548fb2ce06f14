// Connecting a social account: the link, the switch to the account that already holds the
// identity (with the merge of its cloud profile), and the failures, over the back-end and login
// doubles with the account start-up running.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/services/BackendError.h"
#include "platform/services/FakeConnectivity.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/FakeClock.h"
#include "player/AccountController.h"
#include "services/SocialLoginAuth.h"
#include "support/EngineTest.h"
#include "support/LoadingOverlayProbe.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::services::BackendError;
using engine::services::BackendErrorKind;
using engine::services::BackendState;
using engine::services::Reply;
using engine::services::ServiceDoors;
using engine::services::SocialLoginResult;
using engine::services::SocialToken;
using Nilo::App;
using Nilo::SocialLoginAuth;

// The log lines are searched for this text, so it must be something that no ordinary message
// contains.
constexpr const char* kSecret = "secret-token-text";
// The game's clock stands at this date, and the token expiries are counted from it, so the results
// do not depend on the day the tests run.
const DateTime kToday(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// Goes through whole Unix seconds, so the time must be given in UTC and any fraction of a second
// is lost.
std::chrono::system_clock::time_point At(DateTime utc) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(utc.ToUnixSeconds()));
}

SocialToken Token(DateTime expiry) {
    return SocialToken{SocialToken::kFacebook, "fb-user", kSecret, At(expiry)};
}

class SocialLoginAuthTest : public testing_support::EngineTest {
protected:
    // The clock and the service doubles are put in place before App and AccountController are
    // created, since the account start-up signs in and reads the cloud through them.
    SocialLoginAuthTest() {
        engine::Clock::SetSource(clock);
        ServiceDoors::Set(backend);
        ServiceDoors::Set(login);
        ServiceDoors::Set(analytics);
        ServiceDoors::Set(std::make_shared<engine::services::FakeConnectivity>());
        testing_support::CreateLoadingOverlay();
        engine::GameObject::Create("App")->AddComponent<App>();
        // The default answer of the login double: not cancelled, no error text, and a token good
        // for 60 days by the game's clock.
        login->loginResult = SocialLoginResult{false, "", Token(kToday.AddDays(60))};
        // The account start-up signs in anonymously and reads the (empty) cloud.
        account = engine::GameObject::Create("Account")->AddComponent<Nilo::AccountController>();
        // Lets the start-up finish, so that a test begins signed in and with no loading under way.
        StepSeconds(1.5);
    }

    // Runs the connect button's task to its end.
    void Connect() {
        engine::Task<void> task = SocialLoginAuth::Login();
        // The task only moves on as frames are stepped. The limit of 600 turns a login that never
        // ends into a failed assertion instead of an endless loop. A failed assertion here leaves
        // only this helper, so the caller still checks the outcome it needs.
        for (int i = 0; i < 600 && !task.IsDone(); ++i) Step();
        ASSERT_TRUE(task.IsSucceeded()) << task.ErrorMessage();
        StepSeconds(0.5);
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(kToday);
    std::shared_ptr<engine::services::FakeGameBackend> backend =
        std::make_shared<engine::services::FakeGameBackend>();
    std::shared_ptr<engine::services::FakeSocialLogin> login =
        std::make_shared<engine::services::FakeSocialLogin>();
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    engine::Ref<Nilo::AccountController> account;
};

TEST_F(SocialLoginAuthTest, StartsSignedInAsTheDevicesAccount) {
    ASSERT_EQ(backend->state(), BackendState::Initialized);
    EXPECT_EQ(backend->playerId(), "fake-player");
    EXPECT_TRUE(App::isLoggedIn);
}

TEST_F(SocialLoginAuthTest, SignInCases) {
    enum class Case {
        ValidToken,
        ExpiredToken,
        Cancelled,
        Linked,
        LinkFails,
        AlreadyLinked,
        SwitchSignInFails
    };
    // `linked` means that this run added the identity to the device's own account, so it is false
    // when the identity belongs to another one. `switched` means that a switch was begun, even if
    // it failed and the player ended up back on "fake-player".
    struct Row {
        const char* name;
        Case what;
        bool askedTheNetwork;
        bool linked;
        std::string playerAfter;
        bool switched;
    };
    const std::vector<Row> rows = {
        {"a valid login is used as it is", Case::ValidToken, false, true, "fake-player", false},
        {"an expired login is asked again", Case::ExpiredToken, true, true, "fake-player", false},
        {"a cancelled login links nothing", Case::Cancelled, true, false, "fake-player", false},
        {"a new login links", Case::Linked, true, true, "fake-player", false},
        {"a refused link is only logged", Case::LinkFails, true, false, "fake-player", false},
        {"an identity of another account switches to it", Case::AlreadyLinked, true, false, "other-player",
         true},
        {"a failed switch returns to this device's account", Case::SwitchSignInFails, true, false,
         "fake-player", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so what an earlier row left behind is cleared first:
        // identities, call counts, scripted failures, the kept token, events and log. Without this
        // the counts below would add up over the rows.
        backend->identities.clear();
        backend->otherAccounts.clear();
        backend->script.ClearJournal();
        backend->script.Set("LinkSocial", Reply::AtOnce());
        backend->script.Set("SignInWithSocial", Reply::AtOnce());
        login->token.reset();
        login->loginPermissions.clear();
        login->loginResult = SocialLoginResult{false, "", Token(kToday.AddDays(60))};
        analytics->events.clear();
        log.Clear();
        switch (row.what) {
            case Case::ValidToken:
                // Already past the computer's own date, yet valid by the game's clock.
                login->token = Token(kToday.AddDays(1));
                break;
            case Case::ExpiredToken:
                // One day before the game's clock, so the kept token is refused and the network is
                // asked for a new one.
                login->token = Token(kToday.AddDays(-1));
                break;
            case Case::Cancelled:
                login->loginResult = SocialLoginResult{true, "", std::nullopt};
                break;
            case Case::Linked:
                break;
            case Case::LinkFails:
                backend->script.Set("LinkSocial",
                                    Reply::AtOnce().Failing(BackendError(BackendErrorKind::Request, "down")));
                break;
            case Case::AlreadyLinked:
                // The key is the user id that Token() puts into the login. The link then meets an
                // identity that is already taken, which is what starts the switch.
                backend->otherAccounts["fb-user"] = "other-player";
                break;
            case Case::SwitchSignInFails:
                backend->otherAccounts["fb-user"] = "other-player";
                // The identity is taken and the sign-in to its account is refused as well, so the
                // login has to find its way back to the device's account.
                backend->script.Set("SignInWithSocial", Reply::AtOnce().Failing(BackendError(
                                                            BackendErrorKind::Authentication, "refused")));
                break;
        }

        // Started directly and not through Connect, because the switching rows have to look at the
        // state while the task is still running.
        engine::Task<void> task = SocialLoginAuth::Login();
        if (row.switched) {
            Step();
            EXPECT_FALSE(App::isLoggedIn) << "nothing is saved from the sign-out on";
            // Together with the step before it this stays just short of the two-second wait, so
            // the social sign-in must not have been called yet.
            StepSeconds(1.9);
            EXPECT_EQ(backend->script.Count("SignInWithSocial"), 0) << "the switch waits two seconds";
        }
        for (int i = 0; i < 600 && !task.IsDone(); ++i) Step();
        ASSERT_TRUE(task.IsSucceeded()) << task.ErrorMessage();
        StepSeconds(0.5);

        // Each request to the network records its permissions, so an empty list shows that the
        // kept token was used without asking.
        EXPECT_EQ(login->loginPermissions.size(), row.askedTheNetwork ? 1u : 0u);
        if (row.askedTheNetwork)
            EXPECT_EQ(login->loginPermissions[0], std::vector<std::string>{"public_profile"});
        EXPECT_EQ(!backend->identities.empty(), row.linked);
        EXPECT_EQ(analytics->EventsNamed("connect_facebook_successful").size(), row.linked ? 1u : 0u);
        EXPECT_EQ(backend->playerId(), row.playerAfter);
        EXPECT_EQ(backend->script.Count("SignOut"), row.switched ? 1 : 0);
        EXPECT_EQ(backend->script.Count("SignInWithSocial"), row.switched ? 1 : 0);
        // The journal was cleared after the start-up had read the cloud, so a load counted here
        // comes from this login.
        EXPECT_EQ(backend->script.Count("Load") > 0, row.switched)
            << "a switch reads the other account's cloud";
        EXPECT_TRUE(App::isLoggedIn) << "loading finished again";
        EXPECT_FALSE(testing_support::LoadingOverlayShown());
        if (row.switched)
            EXPECT_TRUE(log.Contains("already linked to another account", engine::LogLevel::Error));
        // The way back, in order: one sign-out, one refused social sign-in, then one anonymous
        // sign-in that restores "fake-player". The refusal is logged with its error number, but
        // the login task itself still succeeds.
        if (row.what == Case::SwitchSignInFails) {
            EXPECT_EQ(backend->script.Count("SignInAnonymously"), 1) << "back to the kept credentials";
            EXPECT_TRUE(log.Contains("error 3", engine::LogLevel::Error));
        }
        if (row.what == Case::LinkFails)
            EXPECT_TRUE(log.Contains("Linking the social account failed: error 2"));
        // Runs for the failing rows too, because error messages must not carry the token's text
        // either.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
        // The token is kept even when the link or the switch fails. Only a cancelled login leaves
        // it empty, as it brought none.
        EXPECT_EQ(SocialLoginAuth::Token.empty(), row.what == Case::Cancelled);
        if (!SocialLoginAuth::Token.empty()) EXPECT_EQ(SocialLoginAuth::Token, kSecret);
        // The token is static and would otherwise carry over into the next row or test.
        SocialLoginAuth::Token.clear();
        // After a completed switch the back-end is signed in as "other-player". The next row
        // expects to start from the device's own account, so that is restored here.
        if (backend->playerId() != "fake-player") {
            backend->SignOut(false);
            backend->SetSignedIn("fake-player");
        }
    }
}

TEST_F(SocialLoginAuthTest, UnlinkRemovesTheIdentityAndAnUnlinkedOneIsLogged) {
    Connect();
    ASSERT_FALSE(backend->identities.empty());
    // The delayed answer keeps the unlink waiting, so that the overlay can be seen. It is checked
    // before any frame is stepped, so the call itself has to show it.
    backend->script.Set("UnlinkSocial", Reply::AfterFrames(2));
    engine::Task<void> unlink = SocialLoginAuth::UnlinkSocialAsync();
    EXPECT_TRUE(testing_support::LoadingOverlayShown());
    StepSeconds(0.2);
    ASSERT_TRUE(unlink.IsSucceeded());
    EXPECT_TRUE(backend->identities.empty());
    EXPECT_EQ(analytics->EventsNamed("disconnect_facebook_successful").size(), 1u);
    EXPECT_FALSE(testing_support::LoadingOverlayShown());

    // The identity is already gone, so the back-end refuses. The refusal goes to the log and not
    // to the caller: the task succeeds, the event count stays at one and the overlay still has to
    // go away.
    engine::Task<void> again = SocialLoginAuth::UnlinkSocialAsync();
    StepSeconds(0.2);
    ASSERT_TRUE(again.IsSucceeded());
    EXPECT_TRUE(log.Contains("Unlinking the social account failed: error 5", engine::LogLevel::Error));
    EXPECT_EQ(analytics->EventsNamed("disconnect_facebook_successful").size(), 1u);
    EXPECT_FALSE(testing_support::LoadingOverlayShown());
}

}  // namespace
