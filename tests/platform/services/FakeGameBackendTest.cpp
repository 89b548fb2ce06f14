/*
 * The tests script a FakeGameBackend and check when its answers arrive and what state they leave
 * behind. A test queues Reply values under a method's name, calls that method, then moves engine
 * time with Step, StepFrames, StepSeconds or Await until the returned task is done. What the
 * double records, such as cloud and saves, shows what a failed call did or left alone. A reply has
 * to be scripted before the call it is meant for.
 */
#include <gtest/gtest.h>

#include "TaskStepping.h"
#include "platform/engine/MainThread.h"
#include "platform/services/FakeGameBackend.h"
#include "support/EngineTest.h"

using namespace engine::services;
using services_test::Await;
using services_test::AwaitError;

namespace {

class FakeGameBackendTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<FakeGameBackend> backend = std::make_shared<FakeGameBackend>();

    // Sets the state directly instead of calling Initialize and a sign-in method, so no engine
    // time passes before the test's own first call.
    void Ready() {
        backend->SetState(BackendState::Initialized);
        backend->SetSignedIn("p1");
    }
};

TEST_F(FakeGameBackendTest, RepliesArriveWhenScripted) {
    Ready();
    // Replies given with Next are used up one per call, in the order queued: the first ListKeys
    // takes the three frames, the second the two seconds, and the third finds nothing left.
    backend->script.Next("ListKeys", Reply::AfterFrames(3));
    backend->script.Next("ListKeys", Reply::AfterSeconds(2));
    auto byFrames = backend->ListKeys();
    auto bySeconds = backend->ListKeys();
    auto atOnce = backend->ListKeys();
    EXPECT_TRUE(atOnce.IsDone()) << "without a script a call answers at once";

    // Two of the three frames leave the task pending, and the single Step below is the third.
    StepFrames(2);
    EXPECT_FALSE(byFrames.IsDone());
    Step();
    EXPECT_TRUE(byFrames.IsDone());

    StepSeconds(1.5);
    EXPECT_FALSE(bySeconds.IsDone());
    StepSeconds(1);
    EXPECT_TRUE(bySeconds.IsDone());
    EXPECT_EQ(backend->script.Count("ListKeys"), 3);
}

TEST_F(FakeGameBackendTest, AnAnswerFromAnotherThreadFinishesOnTheMainThread) {
    Ready();
    backend->cloud["PlayerProfile"] = "{}";
    backend->script.Set("Load", Reply::OnOtherThread());
    auto task = backend->Load({"PlayerProfile"});
    bool resumedOnMain = false;
    // The lambda captures nothing on purpose: a coroutine's parameters are kept in its frame,
    // while captures would die with the temporary closure. The bool is taken by reference, so it
    // has to outlive the waiter.
    auto waiter = [](engine::Task<CloudRecords> t, bool& onMain) -> engine::Task<void> {
        co_await t;
        onMain = engine::MainThread::IsMainThread();
    }(task, resumedOnMain);
    EXPECT_EQ(Await(host(), task).at("PlayerProfile"), "{}");
    // The waiter is a task of its own, so the flag is read only once that has finished too.
    Await(host(), waiter);
    EXPECT_TRUE(resumedOnMain);
}

TEST_F(FakeGameBackendTest, HeldInitializationStaysInitializingUntilReleasedAndAFailureGoesBack) {
    backend->script.Next("Initialize", Reply::Held());
    auto held = backend->Initialize("production");
    StepFrames(5);
    EXPECT_EQ(backend->state(), BackendState::Initializing);
    backend->script.ReleaseHeld();
    Await(host(), held);
    EXPECT_EQ(backend->state(), BackendState::Initialized);

    auto other = std::make_shared<FakeGameBackend>();
    other->script.Next("Initialize",
                       Reply::AfterFrames(1).Failing(BackendError(BackendErrorKind::Request, "down")));
    EXPECT_EQ(AwaitError<BackendError>(host(), other->Initialize("production")).kind(),
              BackendErrorKind::Request);
    EXPECT_EQ(other->state(), BackendState::Uninitialized);
    // The environment name is recorded even though this Initialize failed.
    EXPECT_EQ(other->environments, std::vector<std::string>{"production"});
}

TEST_F(FakeGameBackendTest, BehavesLikeTheServiceAroundSignInAndLinking) {
    EXPECT_EQ(AwaitError<BackendError>(host(), backend->SignInAnonymously()).kind(),
              BackendErrorKind::NotInitialized);
    backend->SetState(BackendState::Initialized);
    int signedIn = 0;
    auto sub = backend->signedIn.Subscribe([&] { ++signedIn; });
    Await(host(), backend->SignInAnonymously());
    EXPECT_EQ(signedIn, 1);

    const SocialToken elsewhere{SocialToken::kFacebook, "u-other", "t", {}};
    // Maps a social user id to the player that already owns it, which makes the link below fail
    // and the later social sign-in land on p-other.
    backend->otherAccounts["u-other"] = "p-other";
    EXPECT_EQ(AwaitError<BackendError>(host(), backend->LinkSocial(elsewhere)).kind(),
              BackendErrorKind::AccountAlreadyLinked);
    backend->SignOut(false);
    Await(host(), backend->SignInWithSocial(elsewhere));
    EXPECT_EQ(backend->playerId(), "p-other");
    EXPECT_EQ(AwaitError<BackendError>(host(), backend->UnlinkSocial(SocialToken::kFacebook)).kind(),
              BackendErrorKind::IdentityNotLinked);
}

TEST_F(FakeGameBackendTest, CloudErrorsAreScriptedByKindAndAFailedSaveChangesNothing) {
    Ready();
    for (auto kind : {BackendErrorKind::CloudValidation, BackendErrorKind::CloudRateLimited,
                      BackendErrorKind::CloudSave}) {
        backend->script.Next("ForceSave", Reply::AtOnce().Failing(BackendError(kind, "scripted")));
        auto error = AwaitError<BackendError>(host(), backend->ForceSave({{"PlayerProfile", "{}"}}));
        EXPECT_EQ(error.kind(), kind);
        EXPECT_TRUE(error.IsCloudSaveError());
    }
    EXPECT_TRUE(backend->cloud.empty());
    // Refused saves are still recorded as attempts, hence three entries beside an empty cloud.
    EXPECT_EQ(backend->saves.size(), 3u);
    Await(host(), backend->ForceSave({{"PlayerProfile", "{}"}}));
    EXPECT_EQ(backend->cloud.at("PlayerProfile"), "{}");
}

TEST_F(FakeGameBackendTest, AnAnswerDueAfterTheDoubleIsGoneStillFinishesItsTask) {
    Ready();
    backend->script.Next("ForceSave", Reply::AfterFrames(2));
    auto task = backend->ForceSave({{"PlayerProfile", "{}"}});
    // Drops the fixture's reference while the answer is still two frames away.
    backend.reset();
    EXPECT_TRUE(services_test::StepUntilDone(host(), task));
    EXPECT_NO_THROW(task.Result()) << "the answer still arrives; only the double's own state is gone";
}

}  // namespace
