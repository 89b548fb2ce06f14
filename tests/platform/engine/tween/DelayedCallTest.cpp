/*
 * Checks when delayed, repeating and value-reporting calls of DOVirtual run, and what stops them.
 * Each test schedules callbacks that count or record, then advances the engine by Step with a
 * chosen frame length, so the results depend on simulated time. Callbacks run in the tween phase
 * of a step, not inside the call that schedules them. Killing the handle, destroying the bound
 * object or quitting the engine ends them early.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/TweenManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A quarter is exact in binary, so sums such as 0.5 and 0.75 carry no rounding error and the
// recorded times can be compared with ==.
constexpr double kQuarter = 0.25;

class DelayedCallTest : public testing_support::EngineTest {};

TEST_F(DelayedCallTest, ZeroSecondsCallsInTheNextTweenPhaseNeverInsideTheCall) {
    int calls = 0;
    DOVirtual::DelayedCall(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);

    // Asked for from inside the tween phase, it waits for the next frame's.
    int inner = 0;
    DOVirtual::DelayedCall(0, [&] { DOVirtual::DelayedCall(0, [&] { ++inner; }); });
    Step();
    EXPECT_EQ(inner, 0);
    Step();
    EXPECT_EQ(inner, 1);
    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(inner, 1);
}

TEST_F(DelayedCallTest, AZeroSecondCallAskedForInUpdateWaitsForTheNextFrame) {
    struct Asker : Component {
        std::vector<int> firedIn;
        int askedIn = 0;
        void Update() override {
            // Zero doubles as "not asked yet", so the call is scheduled in one frame only; the
            // test checks afterwards that the recorded frame number is not zero.
            if (askedIn) return;
            askedIn = Time::frameCount();
            DOVirtual::DelayedCall(0, [this] { firedIn.push_back(Time::frameCount()); });
        }
    };
    auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
    StepFrames(3);
    ASSERT_NE(asker->askedIn, 0);
    EXPECT_EQ(asker->firedIn, (std::vector<int>{asker->askedIn + 1}))
        << "the tween phase of the frame it was asked in does not run it";
}

TEST_F(DelayedCallTest, CallsOnceAfterItsDelayOnScaledOrUnscaledTime) {
    int scaled = 0, unscaled = 0;
    auto a = DOVirtual::DelayedCall(0.5f, [&] { ++scaled; });
    DOVirtual::DelayedCall(
        0.5f, [&] { ++unscaled; }, true);
    Time::SetTimeScale(0);
    // Four steps make one second of unscaled time, past the 0.5 delay, while scaled time stands
    // still. The scaled call therefore still needs two full quarter steps once the scale is back
    // to 1.
    StepFrames(4, kQuarter);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_TRUE(a.IsActive());
    Time::SetTimeScale(1);
    Step(kQuarter);
    EXPECT_EQ(scaled, 0);
    Step(kQuarter);
    EXPECT_EQ(scaled, 1);
    StepFrames(4, kQuarter);
    EXPECT_EQ(scaled, 1);
    EXPECT_FALSE(a.IsActive());
}

TEST_F(DelayedCallTest, AKilledCallNeverComes) {
    int calls = 0;
    auto h = DOVirtual::DelayedCall(0.5f, [&] { ++calls; });
    Step(kQuarter);
    h.Kill();
    StepFrames(4, kQuarter);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, RepeatingCallWaitsThenRepeatsUntilCancelled) {
    std::vector<double> at;
    TweenHandle repeat = DOVirtual::RepeatingCall(0.5f, 0.25f, [&] { at.push_back(Time::time()); });
    StepFrames(8, kQuarter);  // to 2.0
    // The first call comes after the 0.5 delay and the rest every 0.25, which makes seven by 2.0.
    EXPECT_EQ(at, (std::vector<double>{0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0}));
    repeat.Kill();
    StepFrames(4, kQuarter);
    EXPECT_EQ(at.size(), 7u);

    // Cancelled from inside its own call.
    int count = 0;
    // Declared before it is assigned because the callback captures it by reference. Even with no
    // delay the first call waits for a step, so the handle is filled in by then.
    TweenHandle self;
    self = DOVirtual::RepeatingCall(0, 0.25f, [&] {
        if (++count == 3) self.Kill();
    });
    StepFrames(10, kQuarter);
    EXPECT_EQ(count, 3);

    // No period: every frame.
    int frames = 0;
    auto every = DOVirtual::RepeatingCall(0.5f, 0, [&] { ++frames; });
    StepFrames(5, kQuarter);
    // Of the steps ending 0.25, 0.5, 0.75, 1.0 and 1.25 seconds after the request, only the first
    // falls inside the delay.
    EXPECT_EQ(frames, 4);
    // The repetition has no end of its own and its callback refers to the local `frames`.
    every.Kill();
}

TEST_F(DelayedCallTest, ACallBoundToAnObjectDiesWithIt) {
    struct Owner : Component {
        int calls = 0;
    };
    GameObject* go = GameObject::Create("Owner");
    auto* owner = go->AddComponent<Owner>();
    int calls = 0;
    // The callback touches the owner: it must never run once the owner is gone.
    auto h = DOVirtual::DelayedCall(1, [owner, &calls] {
                 ++owner->calls;
                 ++calls;
             }).SetTarget(owner);
    Step(kQuarter);
    Destroy(go);  // at the end of the next frame
    // Two seconds, well past the one-second delay, so a call that had outlived its owner would
    // have shown.
    StepFrames(8, kQuarter);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(DelayedCallTest, DOVirtualFloatHandsOverEachValue) {
    std::vector<float> values;
    DOVirtual::Float(10, 20, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    StepFrames(4, kQuarter);
    // Linear from 10 to 20 in quarters adds 2.5 a step. The start value is not handed over; the
    // end value is.
    EXPECT_EQ(values, (std::vector<float>{12.5f, 15, 17.5f, 20}));
}

TEST_F(DelayedCallTest, ShutdownEndsEverythingSilently) {
    int calls = 0;
    DOVirtual::DelayedCall(5, [&] { ++calls; }).OnKill([&] { ++calls; });
    GameObject* go = GameObject::Create("Box");
    DOLocalMoveX(go->transform, 3, 5).OnKill([&] { ++calls; });
    Step();
    host().Quit();
    // Both OnKill callbacks raise the same counter, so zero means that quitting ran neither them
    // nor the delayed call.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

}  // namespace
