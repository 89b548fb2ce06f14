/*
 * Steps the engine frame by frame to check when coroutines started with StartRoutine resume, in
 * what order, and what ends them. A started routine runs at once up to its first wait, and each
 * Step then advances the clock and resumes whatever is due. The later tests add tasks: a
 * TaskSource gives an answer or an error, possibly from another thread, and the task's awaiter
 * receives it on the main thread. Coroutines get their state as parameters rather than captures,
 * because parameters live in the coroutine frame while the lambda object is gone once the start
 * call ends.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct Owner : Component {};

class RoutineTest : public testing_support::EngineTest {
protected:
    // Member initializers run after the EngineTest base is constructed, so creating an object here
    // relies on that base being ready.
    Owner* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    // Routines append to this by reference across frames, so it belongs to the fixture and
    // outlasts their waits.
    std::vector<std::string> trace;
};

// Each wait resumes in the frame the table names (frame 0 is the frame of the start call).
struct WaitCase {
    const char* name;
    // A factory, called inside the routine, so the awaiter is made at the co_await and not when
    // the table is built.
    std::function<detail::WaitAwaiter()> wait;
    float timeScale;
    int resumesInFrame;
};

TEST_F(RoutineTest, EachWaitResumesInItsFrame) {
    // With steps of 0.02 s, 0.1 s takes 5 frames. At half speed each step adds only 0.01 s of
    // scaled time, so the same wait takes 10.
    const WaitCase cases[] = {
        {"next frame", [] { return NextFrame(); }, 1, 1},
        {"0.1 s scaled", [] { return WaitSeconds(0.1); }, 1, 5},
        {"0.1 s scaled at half speed", [] { return WaitSeconds(0.1); }, 0.5f, 10},
        {"0.1 s real at time scale 0", [] { return WaitSecondsRealtime(0.1); }, 0, 5},
        {"0 s scaled still waits a frame", [] { return WaitSeconds(0); }, 1, 1},
    };
    for (const auto& c : cases) {
        Time::SetTimeScale(c.timeScale);
        int resumedAt = -1;
        int startFrame = Time::frameCount();
        // The case is passed by value and so copied into the coroutine frame. The two ints outlive
        // the wait because the loop below steps until the routine resumes.
        owner->StartRoutine([](WaitCase c, int& resumedAt, int startFrame) -> Routine {
            co_await c.wait();
            resumedAt = Time::frameCount() - startFrame;
        }(c, resumedAt, startFrame));
        // Twenty frames is twice the slowest case, so a wait that never resumes leaves -1 and
        // fails instead of hanging.
        for (int i = 0; i < 20 && resumedAt < 0; ++i) Step(0.02);
        EXPECT_EQ(resumedAt, c.resumesInFrame) << c.name;
    }
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZero) {
    bool done = false;
    owner->StartRoutine([](bool& done) -> Routine {
        co_await WaitSeconds(0.5);
        done = true;
    }(done));
    // The routine is already waiting when the scale drops to 0, so a wait in progress must follow
    // later changes of scale.
    Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_FALSE(done);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6);
    Time::SetTimeScale(1);
    // The two real seconds counted for nothing, so the whole 0.5 s is still due; the extra 0.05 s
    // leaves room for frame rounding.
    StepSeconds(0.55);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, FirstStretchRunsInsideStartAndPredicatesFromTheNextFrame) {
    bool flag = false;
    int checks = 0;
    owner->StartRoutine([](std::vector<std::string>& trace, bool& flag, int& checks) -> Routine {
        trace.push_back("first");
        // Capturing by reference is fine here: the names are the coroutine's own reference
        // parameters, and they refer to locals of the test.
        co_await WaitUntil([&] {
            ++checks;
            return flag;
        });
        trace.push_back("after until");
    }(trace, flag, checks));
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    // Reaching the wait does not test the predicate; the first check comes with the first Step.
    EXPECT_EQ(checks, 0);
    Step();
    Step();
    EXPECT_EQ(checks, 2) << "checked once per frame";
    flag = true;
    Step();
    EXPECT_EQ(trace.back(), "after until");
}

TEST_F(RoutineTest, PredicateThatOwnsAShareReleasesItOnce) {
    auto flag = std::make_shared<bool>(false);
    owner->StartRoutine([](std::shared_ptr<bool> flag) -> Routine {
        // The named function keeps its own share in the coroutine frame, beside the parameter's
        // share and any copy the wait takes.
        std::function<bool()> raised = [flag] { return *flag; };
        co_await WaitUntil(raised);
    }(flag));
    Step();
    // Only "more than one" is checked, since the number of copies the wait holds is no part of the
    // rule.
    EXPECT_GT(flag.use_count(), 1);
    *flag = true;
    Step();
    // The one share left is the test's own. A leaked frame or predicate would leave more.
    EXPECT_EQ(flag.use_count(), 1) << "the routine and its predicate let go of the share exactly once";
}

Routine Child(std::vector<std::string>& trace, int frames) {
    trace.push_back("child start");
    // With zero frames the loop never suspends, so the child finishes inside the parent's
    // co_await.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    trace.push_back("child end");
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsPartOfItsParent) {
    owner->StartRoutine([](std::vector<std::string>& trace) -> Routine {
        // This child needs no frame, so the parent goes straight on and reaches the second child
        // within the start call.
        co_await Child(trace, 0);
        trace.push_back("after instant child");
        co_await Child(trace, 2);
        trace.push_back("after child");
    }(trace));
    EXPECT_EQ(trace,
              (std::vector<std::string>{"child start", "child end", "after instant child", "child start"}));
    // The child's second wait ends in the second frame, and the parent continues in that same
    // frame.
    StepFrames(2);
    EXPECT_EQ(trace.back(), "after child");
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndRunsTheirDestructors) {
    auto alive = std::make_shared<int>(0);
    struct Guard {
        std::shared_ptr<int> count;
        // Runs only when the coroutine frame is destroyed, because the loop in the routine never
        // ends by itself.
        ~Guard() { --*count; }
    };
    auto handle = owner->StartRoutine([](std::shared_ptr<int> alive) -> Routine {
        ++*alive;
        Guard guard{alive};
        for (;;) co_await NextFrame();
    }(alive));
    Step();
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(*alive, 1);
    // The frame is destroyed inside SetActive: the count is back at 0 with no Step in between.
    owner->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(*alive, 0);
    owner->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(handle.IsRunning()) << "a stopped routine does not come back";
    // A default Routine holds no coroutine; starting it gives a handle that is not running.
    EXPECT_FALSE(owner->StartRoutine(Routine()).IsRunning());
}

TEST_F(RoutineTest, RoutineStopsWithItsDestroyedOwnerAndOnInactiveObjectsNothingStarts) {
    auto handle = owner->StartRoutine([]() -> Routine {
        for (;;) co_await NextFrame();
    }());
    Destroy(owner->gameObject());
    Step();
    EXPECT_FALSE(handle.IsRunning());

    auto* hidden = GameObject::Create("Hidden");
    // Deactivated before the component is added, so the start is refused. Calling the lambda only
    // creates the coroutine, and its body never runs, which is why `ran` stays false.
    hidden->SetActive(false);
    bool ran = false;
    auto none = hidden->AddComponent<Owner>()->StartRoutine([](bool& ran) -> Routine {
        ran = true;
        co_return;
    }(ran));
    EXPECT_FALSE(none);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains("inactive", LogLevel::Error));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAtItsBoundaryAndItsParentGoesOn) {
    owner->StartRoutine([](std::vector<std::string>& trace) -> Routine {
        co_await [](std::vector<std::string>& trace) -> Routine {
            co_await NextFrame();
            trace.push_back("throwing");
            // The exception is logged and stops at the inner routine. It does not come out of the
            // parent's co_await, so the parent needs no try block.
            throw std::runtime_error("bad level file");
        }(trace);
        trace.push_back("parent goes on");
    }(trace));
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"throwing", "parent goes on"}));
    EXPECT_TRUE(log.Contains("bad level file", LogLevel::Error));
}

TEST_F(RoutineTest, RoutineStoppingItselfIsSafe) {
    owner->StartRoutine([](Owner* self, std::vector<std::string>& trace) -> Routine {
        co_await NextFrame();
        // The routine is executing while it is stopped, so its frame must outlive this call. It
        // runs on to its next wait and is not resumed from there.
        self->StopAllRoutines();
        trace.push_back("ran on to the next wait");
        co_await NextFrame();
        trace.push_back("never");
    }(owner, trace));
    StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"ran on to the next wait"});
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* trace;
        void LateUpdate() override { trace->push_back("late"); }
    };
    owner->gameObject()->AddComponent<Late>()->trace = &trace;
    // Lets the new component go through one frame, then drops what it wrote, so the trace below
    // covers exactly one frame.
    Step();
    trace.clear();
    owner->StartRoutine([](std::vector<std::string>& trace) -> Routine {
        co_await EndOfFrame();
        trace.push_back("end of frame");
    }(trace));
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "end of frame"}));
}

// ---- tasks ----

Task<int> Doubled(Task<int> input) {
    // The doubled task can only finish after this line resumes, so it stays undone while the
    // input's answer waits for the main thread.
    int v = co_await input;
    co_return v * 2;
}

TEST_F(RoutineTest, TaskAnsweredOnAWorkerResumesOnTheMainThread) {
    TaskSource<int> source;
    Task<int> doubled = Doubled(source.GetTask());
    std::thread::id resumedOn;
    int seen = 0;
    owner->StartRoutine([](Task<int> t, int& seen, std::thread::id& on) -> Routine {
        seen = co_await t;
        on = std::this_thread::get_id();
    }(doubled, seen, resumedOn));

    // The copied source shares its state with the one whose task was handed out, so an answer
    // given here reaches that task.
    std::thread worker([source]() mutable { source.SetResult(21); });
    worker.join();
    EXPECT_FALSE(doubled.IsDone()) << "the answer waits for the main thread";
    // The answer passes through two awaiters, Doubled and then the routine: 21 becomes 42.
    StepFrames(2);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(RoutineTest, TaskErrorsReachTheAwaiterAndAbandonedSourcesFail) {
    std::string caught;
    {
        // The inner scope destroys the last source while the routine still awaits its task, which
        // makes the await throw TaskAbandoned.
        TaskSource<int> source;
        owner->StartRoutine([](Task<int> t, std::string& caught) -> Routine {
            try {
                co_await t;
            } catch (const TaskAbandoned& e) {
                caught = e.what();
            }
        }(source.GetTask(), caught));
    }  // the source goes without an answer
    Step();
    EXPECT_FALSE(caught.empty());

    {
        TaskSource<> failing;
        auto task = failing.GetTask();
        failing.SetError(std::runtime_error("rate limited"));
        // An error set on the main thread shows in the task at once, with no Step.
        EXPECT_TRUE(task.IsFaulted());
    }  // nobody read the error
    EXPECT_TRUE(log.Contains("rate limited", LogLevel::Error));
}

// A service as the local stand-ins are: the answer is posted to the main thread, never given inside
// the call.
Task<int> AskLater(int value) {
    TaskSource<int> source;
    // The posted callback carries a copy of the source. Without it the source would die when this
    // function returns and the task would count as abandoned.
    MainThread::Post([source, value]() mutable { source.SetResult(value); });
    return source.GetTask();
}

TEST_F(RoutineTest, AChainOfAnswersPostedInOneFrameResumesItsRoutineInThatFrame) {
    std::vector<int> framesOfAnswers;
    owner->StartRoutine([](std::vector<int>& frames) -> Routine {
        co_await NextFrame();
        for (int step = 0; step < 3; ++step) {
            auto answer = AskLater(step);
            // The 5 is a time-out in seconds, far longer than the two frames stepped, so only the
            // answer can end the wait.
            co_await WaitForTask(answer, 5);
            frames.push_back(Time::frameCount());
        }
        auto last = AskLater(3);
        co_await last;
        frames.push_back(Time::frameCount());
    }(framesOfAnswers));
    // The routine asks its first question in the next frame. A second frame is stepped so that a
    // late answer shows up as a higher number rather than a missing entry.
    const int asked = Time::frameCount() + 1;
    StepFrames(2);
    EXPECT_EQ(framesOfAnswers, (std::vector<int>{asked, asked, asked, asked}));
}

// Two answers in a row, the first posted before the frame, as a service started at the end of
// the previous frame answers; `done` once both are in.
Routine TwoAnswers(Task<int> first, bool& done) {
    co_await WaitForTask(first, 5);
    auto second = AskLater(2);
    co_await WaitForTask(second, 5);
    done = true;
}

Routine WatchFrameByFrame(const bool& done, int& looks, int& seenIn) {
    for (;;) {
        // The first look happens inside the start call here, while the predicate version first
        // looks in the next frame; the test therefore compares counts around a single Step.
        ++looks;
        if (done) break;
        co_await NextFrame();
    }
    seenIn = Time::frameCount();
}

Routine WatchWithAPredicate(const bool& done, int& looks, int& seenIn) {
    co_await WaitUntil([&] {
        ++looks;
        return done;
    });
    seenIn = Time::frameCount();
}

// A wait on frames or on a predicate looks once a frame, after that frame's answers: what a chain
// of answers changed is seen in the frame the chain ends, by a routine that was waiting before it.
TEST_F(RoutineTest, FrameAndPredicateWaitsLookOnceAFrameAfterThatFramesAnswers) {
    for (auto watch : {&WatchFrameByFrame, &WatchWithAPredicate}) {
        SCOPED_TRACE(watch == &WatchFrameByFrame ? "frame by frame" : "predicate");
        bool done = false;
        int looks = 0, seenIn = -1;
        owner->StartRoutine(watch(done, looks, seenIn));
        // Brings both kinds of watcher to a wait that began before the answers arrive.
        Step();
        TaskSource<int> first;
        owner->StartRoutine(TwoAnswers(first.GetTask(), done));
        MainThread::Post([first]() mutable { first.SetResult(1); });
        const int looksBefore = looks;
        Step();
        EXPECT_TRUE(done);
        EXPECT_EQ(seenIn, Time::frameCount());
        // The chain resumes twice in this frame, yet the watcher looks once, after both answers
        // are in.
        EXPECT_EQ(looks - looksBefore, 1) << "one look in the frame";
    }
}

TEST_F(RoutineTest, WaitingForATaskEndsAtItsTimeOutWhenNoAnswerComes) {
    TaskSource<int> silent;
    // `silent` stays alive to the end of the test, so the task is unanswered rather than abandoned
    // and only the time-out can end the wait.
    const auto task = silent.GetTask();
    bool resumed = false;
    owner->StartRoutine([](const Task<int>& t, bool& resumed) -> Routine {
        co_await WaitForTask(t, 0.1);
        resumed = true;
    }(task, resumed));
    StepSeconds(0.08);
    EXPECT_FALSE(resumed);
    // 0.08 s was short of the 0.1 s limit; 0.12 s in all is past it.
    StepSeconds(0.04);
    EXPECT_TRUE(resumed);
    // The time-out ends the wait and leaves the task itself open.
    EXPECT_FALSE(task.IsDone());
}

}  // namespace
