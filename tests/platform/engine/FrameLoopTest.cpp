/*
 * Drives the engine frame by frame with Step and compares what ran, and in which order, with a
 * list of expected words. Modules and components append to the vector behind g_trace, which
 * FrameLoopTest owns for the length of one test. Several tests spend a first frame on the Start
 * hooks, clear the trace and then check the frames that matter. The others cover posted actions,
 * work made off the main thread and event listeners that change during a raise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/TransformTweens.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Null unless a FrameLoopTest is alive, so the module and component hooks test it before they
// write.
std::vector<std::string>* g_trace = nullptr;

struct PhaseModule : EngineModule {
    void OnPhase(FramePhase phase) override {
        if (!g_trace) return;
        switch (phase) {
            case FramePhase::Input:
                g_trace->push_back("input");
                break;
            case FramePhase::Tweens:
                g_trace->push_back("tweens");
                break;
            case FramePhase::Layout:
                g_trace->push_back("layout");
                break;
            case FramePhase::Render:
                g_trace->push_back("render");
                break;
            case FramePhase::Destroy:
                g_trace->push_back("destroy");
                break;
            // Other phases leave no word, which keeps the expected lists to these five and the
            // hooks.
            default:
                break;
        }
    }
};

struct PhaseComponent : Component {
    void FixedUpdate() override { Note("fixed"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("on destroy"); }
    static void Note(const char* what) {
        if (g_trace) g_trace->push_back(what);
    }
};

class FrameLoopTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> trace;
    FrameLoopTest() { g_trace = &trace; }
    // This body runs before trace is destroyed and before the base fixture's destructor, so a hook
    // fired during the base's teardown finds null and not a dead vector.
    ~FrameLoopTest() override { g_trace = nullptr; }
};

TEST_F(FrameLoopTest, PhasesRunInTheContractOrder) {
    Engine::Current().Module<PhaseModule>();
    auto* c = GameObject::Create("Phases")->AddComponent<PhaseComponent>();
    Step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "start", "update", "tweens", "late", "layout",
                                               "render", "destroy"}))
        << "a component's first fixed step comes after its Start";
    trace.clear();
    // The lambda must capture nothing: its closure is a temporary that dies with this statement,
    // while the coroutine is resumed in later frames and would read dangling captures. It reaches
    // the trace through the global instead.
    c->StartRoutine([]() -> Routine {
        for (;;) {
            co_await NextFrame();
            g_trace->push_back("routine");
            co_await EndOfFrame();
            g_trace->push_back("end of frame");
        }
    }());
    MainThread::Post([] { g_trace->push_back("posted"); });
    // Destruction waits for the end of the frame, so the component still gets its hooks and its
    // routine still resumes twice; "on destroy" then comes just before the module's "destroy".
    Destroy(c->gameObject());
    Step(0.02);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"input", "fixed", "update", "posted", "routine", "tweens", "late",
                                        "layout", "render", "end of frame", "on destroy", "destroy"}));
}

// Components with one per-frame hook each, or none, or one reached through a base class.
void NoteHook(const Component& c, const char* hook) {
    if (g_trace) g_trace->push_back(std::string(hook) + " " + c.gameObject()->name);
}
struct FixedOnly : Component {
    void FixedUpdate() override { NoteHook(*this, "fixed"); }
};
struct LateOnly : Component {
    void LateUpdate() override { NoteHook(*this, "late"); }
};
struct UpdatesBase : Component {
protected:
    void Update() override { NoteHook(*this, "update"); }
};
// Declares no hook of its own and inherits a protected one, so B, F and G in the test below show
// that an inherited Update is found too.
struct UpdatesHeir : UpdatesBase {};
struct NoFrameHooks : Component {
    void Start() override { NoteHook(*this, "start"); }
};
struct EveryHook : Component {
    void FixedUpdate() override { NoteHook(*this, "fixed"); }
    void Update() override {
        NoteHook(*this, "update");
        // A null switchOff means nothing is due. It is cleared after use, so the switch happens in
        // one Update only, and switchOn is looked at only together with it.
        if (!switchOff) return;
        switchOff->SetEnabled(false);              // later in this pass: skipped at once
        if (switchOn) switchOn->SetEnabled(true);  // waits for the next frame
        switchOff = nullptr;
    }
    void LateUpdate() override { NoteHook(*this, "late"); }
    Component* switchOff = nullptr;
    Component* switchOn = nullptr;
};

TEST_F(FrameLoopTest, EachHookReachesTheComponentsThatHaveItInTheOrderTheyWereEnabled) {
    auto* late = GameObject::Create("A")->AddComponent<LateOnly>();
    GameObject* heir = GameObject::Create("B");
    heir->AddComponent<UpdatesHeir>();
    auto* every = GameObject::Create("C")->AddComponent<EveryHook>();
    GameObject::Create("D")->AddComponent<FixedOnly>();
    GameObject::Create("E")->AddComponent<NoFrameHooks>();
    // The copy is enabled here, after C and before G, which fixes its place in the update order.
    Instantiate(heir)->name = "F";
    auto* sleeper = GameObject::Create("G")->AddComponent<UpdatesHeir>();
    // Off before the first frame, so G has had no Start yet when C wakes it later.
    sleeper->SetEnabled(false);
    Step(0.02);
    trace.clear();

    // Time left over carries from row to row, and the rows fit a fixed step of 0.02: 0.01 + 0.015
    // = 0.025 gives one step and leaves 0.005, then 0.005 + 0.01 + 0.004 = 0.019 stays just short
    // of the next. Changing one duration can therefore move a fixed step into another row.
    const struct {
        const char* why;
        double seconds;
        bool switchInUpdate;  // C turns A off and G on in its Update
        std::vector<std::string> hooks;
    } frames[] = {
        {"a frame without a fixed step",
         0.01,
         false,
         {"update B", "update C", "update F", "late A", "late C"}},
        {"a frame with a fixed step",
         0.015,
         false,
         {"fixed C", "fixed D", "update B", "update C", "update F", "late A", "late C"}},
        {"A gone quiet, G woken by C's update", 0.01, true, {"update B", "update C", "update F", "late C"}},
        {"G has had its Start and updates last",
         0.004,
         false,
         {"update B", "update C", "update F", "update G", "late C"}},
    };
    for (const auto& frame : frames) {
        if (frame.switchInUpdate) {
            // Armed just before the frame, so C's Update acts in this row alone. A's LateUpdate
            // comes after the updates and is already missing from the same frame.
            every->switchOff = late;
            every->switchOn = sleeper;
        }
        Step(frame.seconds);
        EXPECT_EQ(trace, frame.hooks) << frame.why;
        trace.clear();
    }
    // A is off by now; B, C, D, E, F and G make six. E counts although it has no per-frame hook.
    EXPECT_EQ(Engine::Current().ActiveComponentCount(), 6);
}

// Switches itself in its own Start: off, or off and on again.
struct SwitchedInStart : Component {
    bool backOn = false;
    void Start() override {
        NoteHook(*this, "start");
        SetEnabled(false);
        if (backOn) SetEnabled(true);
    }
    void Update() override { NoteHook(*this, "update"); }
};

TEST_F(FrameLoopTest, AComponentSwitchedInItsOwnStartUpdatesOnlyWhenBackOn) {
    GameObject::Create("Off")->AddComponent<SwitchedInStart>();
    // Setting backOn after AddComponent is early enough, because Start waits for the next Step.
    GameObject::Create("Again")->AddComponent<SwitchedInStart>()->backOn = true;
    GameObject::Create("Plain")->AddComponent<UpdatesHeir>();
    Step(0.01);
    EXPECT_EQ(trace, (std::vector<std::string>{"start Off", "start Again", "update Plain", "update Again"}))
        << "enabled again in its Start, it updates in the same frame, last";
    trace.clear();
    // The place taken on being enabled again lasts: Again stays behind Plain, though it was
    // created first.
    Step(0.01);
    EXPECT_EQ(trace, (std::vector<std::string>{"update Plain", "update Again"}));
}

TEST_F(FrameLoopTest, APostedActionThatThrowsAnythingLeavesTheQueueRunning) {
    std::vector<std::string> ran;
    // An int carries no message, so it is logged as an unknown exception, while the runtime_error
    // below is logged with its own text.
    MainThread::Post([] { throw 42; });
    MainThread::Post([] { throw std::runtime_error("broken answer"); });
    MainThread::Post([&] { ran.push_back("after"); });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.Contains("unknown exception", LogLevel::Error));
    EXPECT_TRUE(log.Contains("broken answer", LogLevel::Error));
}

#if defined(TAMBREL_CHECKS) && TAMBREL_CHECKS
// A plain TEST, since each death statement builds its own host inside the child process. The
// threadsafe style starts the test program afresh for that child instead of only forking. In the
// second statement the object is made on the main thread, so only the tween can trip the guard.
TEST(EngineGuardDeathTest, ObjectsAndTweensMadeOffTheMainThreadStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            host::HeadlessHost host;
            std::thread([] { GameObject::Create("FromAWorker"); }).join();
        },
        "main thread only");
    EXPECT_DEATH(
        {
            host::HeadlessHost host;
            GameObject* box = GameObject::Create("Box");
            std::thread([box] { DOLocalMoveX(box->transform, 1, 1); }).join();
        },
        "main thread only");
}
#endif

TEST_F(FrameLoopTest, FixedStepsFollowScaledTimeOnly) {
    GameObject::Create("Phases")->AddComponent<PhaseComponent>();
    Step(0.02);  // Start
    trace.clear();
    // Two steps of 0.02 fit into 0.05, with 0.01 left over.
    Step(0.05);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"), 2);
    trace.clear();
    Time::SetTimeScale(0);
    // At scale 0 half a second adds nothing to scaled time, so no fixed step falls due; only the
    // unscaled delta still shows it.
    Step(0.5);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"), 0);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    // The scale is set through a static call and not on an object of this test, so it is put back
    // to 1.
    Time::SetTimeScale(1);
}

TEST_F(FrameLoopTest, ListenersMayLeaveDuringARaise) {
    Event<int> changed;
    std::vector<std::string> calls;
    // Declared ahead of the listeners so that these can reset them by reference, and after the
    // event so that they are destroyed before it.
    Subscription first, second, third;
    first = changed.Subscribe([&](int) {
        calls.push_back("first");
        second.Reset();  // removed before its turn: not called
    });
    second = changed.Subscribe([&](int) { calls.push_back("second"); });
    third = changed.Subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        third.Reset();  // leaves from inside its own call
        // The closure is still in use after its own Reset, as it reaches changed and calls through
        // its captures. The listener added here misses the raise in progress and hears the next
        // one.
        changed.SubscribeForever([&](int) { calls.push_back("late"); });
    });
    changed.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third 1"}));
    calls.clear();
    changed.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

    Event<int> copy = changed;
    EXPECT_EQ(copy.ListenerCount(), 0) << "a copied event starts without listeners";
}

}  // namespace
