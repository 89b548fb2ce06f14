#include <gtest/gtest.h>

#include "TaskStepping.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/FakeStoreReview.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/LocalSocialLogin.h"
#include "platform/services/LocalStoreReview.h"
#include "platform/services/ServiceError.h"
#include "support/EngineTest.h"

using namespace engine::services;
using services_test::Await;
using services_test::AwaitError;

namespace {

class LocalDoorsTest : public testing_support::EngineTest {};

TEST_F(LocalDoorsTest, LocalSocialLoginIsTheConfiguredUserWithAFreshUnexpiredToken) {
    // Two objects with the same configured user stand for two devices: the user id has to match
    // while each login gets its own token.
    LocalSocialLogin phone("local-ana"), tablet("local-ana");
    EXPECT_FALSE(phone.isLoggedIn()) << "tokens are not kept between runs";
    auto first = Await(host(), phone.LogIn({"public_profile"}));
    auto second = Await(host(), tablet.LogIn({"public_profile"}));
    ASSERT_TRUE(first.token && second.token);
    EXPECT_TRUE(phone.isLoggedIn());
    EXPECT_EQ(first.token->userId, second.token->userId) << "one person on two devices";
    EXPECT_NE(first.token->token, second.token->token);
    EXPECT_GT(first.token->expiresAt, std::chrono::system_clock::now());
    phone.LogOut();
    EXPECT_FALSE(phone.currentToken());

    LocalSocialLogin nobody("");
    // Await returns without an error here, so callers have to check the token instead of relying
    // on an exception.
    auto refused = Await(host(), nobody.LogIn({"public_profile"}));
    EXPECT_FALSE(refused.token);
    EXPECT_FALSE(nobody.isLoggedIn());
}

TEST_F(LocalDoorsTest, FakeSocialLoginCanCancelAndLogsInOnlyWhenTheAnswerArrives) {
    auto login = std::make_shared<FakeSocialLogin>();
    login->script.Next("LogIn", Reply::AfterFrames(2));
    auto task = login->LogIn({"public_profile"});
    // The login state changes when the scripted answer arrives two frames later, not when LogIn is
    // called.
    EXPECT_FALSE(login->isLoggedIn());
    Await(host(), task);
    EXPECT_TRUE(login->isLoggedIn());

    login->LogOut();
    // The first field marks the login as cancelled. The double hands this result to the logins
    // that follow.
    login->loginResult = SocialLoginResult{true, "", std::nullopt};
    EXPECT_TRUE(Await(host(), login->LogIn({"public_profile"})).cancelled);
    EXPECT_FALSE(login->isLoggedIn());
    // The cancelled attempt is recorded too.
    EXPECT_EQ(login->loginPermissions.size(), 2u);
}

TEST_F(LocalDoorsTest, ReviewFlowLocalSucceedsAndTheDoubleCanPlayAnUnavailableService) {
    LocalStoreReview local;
    auto ticket = Await(host(), local.RequestReviewFlow());
    EXPECT_FALSE(ticket.id.empty());
    Await(host(), local.LaunchReviewFlow(ticket));

    FakeStoreReview fake;
    // A reply given with Set stays in force until another Set replaces it, unlike Next, so the
    // call below has to be put back to a normal answer by hand.
    fake.script.Set("RequestReviewFlow", Reply::AtOnce().Failing(ServiceError("review service unavailable")));
    AwaitError<ServiceError>(host(), fake.RequestReviewFlow());
    fake.script.Set("RequestReviewFlow", Reply::AtOnce());
    Await(host(), fake.LaunchReviewFlow(Await(host(), fake.RequestReviewFlow())));
    // The number is 2 because the failed request before it used up the first one.
    EXPECT_EQ(fake.launchedTickets, std::vector<std::string>{"ticket-2"});
}

TEST_F(LocalDoorsTest, LocalShareCountsAsSharedAndLogsWhatWasShared) {
    LocalShareSheet share;
    auto outcome =
        Await(host(), share.Share({"/data/CameraScreenshot.png", "Look", "https://example.com/s"}));
    EXPECT_EQ(outcome.result, ShareResult::Shared);
    EXPECT_TRUE(log.Contains("https://example.com/s"));
}

}  // namespace
