/*
 * Checks the order and the exact frame in which a CoroutineRunner runs what is queued on it. Test
 * routines write their start and end into a journal, stamped with the frame counted from the
 * fixture's setup, and each case compares the whole journal with the expected lines. The order
 * cases are table driven: a script fills the queue, stepping a frame itself where something must
 * already be running, and the test body then steps enough frames to drain it. Separate cases cover
 * error logging, timed waits and the global instance.
 */
#include "app/CoroutineRunner.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace {

using Nilo::CoroutineRunner;

// What ran, and in which frame counted from the start of the case.
struct Journal {
    int startFrame = 0;
    std::vector<std::string> lines;
    void Note(const std::string& what) {
        lines.push_back(what + "@" + std::to_string(engine::Time::frameCount() - startFrame));
    }
};

// Suspends once per frame asked for: started in frame 1 with 2 frames it ends in frame 3, and with
// 0 it starts and ends in the same frame. The name is taken by value because the coroutine keeps
// its parameters across suspensions, where a reference to a temporary would dangle.
engine::Routine Work(Journal* journal, std::string name, int frames) {
    journal->Note(name + " start");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    journal->Note(name + " end");
}

// Throws only after one resume, so the error reaches the runner in the middle of the routine's
// life and not at its start. No end line is ever written.
engine::Routine ThrowsAfterAFrame(Journal* journal, std::string name) {
    journal->Note(name + " start");
    co_await engine::NextFrame();
    throw std::runtime_error(name + " failed");
}

class CoroutineRunnerTest : public testing_support::EngineTest {
protected:
    CoroutineRunnerTest() {
        runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        // Taken after the runner exists, so work queued at once and run in the next step is
        // stamped @1.
        journal.startFrame = engine::Time::frameCount();
    }
    CoroutineRunner* runner;
    Journal journal;
};

using StepFrame = std::function<void()>;

struct OrderCase {
    const char* name;
    // Queues the routines, stepping a frame where the case needs something to be running.
    std::function<void(CoroutineRunner&, Journal&, const StepFrame&)> script;
    std::vector<std::string> expected;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from the
// gtest Test class and must not inherit it twice.
class CoroutineRunnerOrderTest : public CoroutineRunnerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CoroutineRunnerOrderTest, RunsQueuedRoutinesOneAfterAnother) {
    GetParam().script(*runner, journal, [this] { Step(); });
    // Ten frames outlast the longest case, which ends in frame 6, so a routine that ran twice or
    // too late would also show in the journal.
    StepFrames(10);
    EXPECT_EQ(journal.lines, GetParam().expected);
}

const OrderCase kOrderCases[] = {
    {"Appended",
     [](CoroutineRunner& r, Journal& j, const StepFrame&) {
         r.AddQueue(Work(&j, "A", 2), true);
         r.AddQueue(Work(&j, "C", 1), true);
     },
     {"A start@1", "A end@3", "C start@3", "C end@4"}},
    {"FrontInsertionWhileOneRuns",
     [](CoroutineRunner& r, Journal& j, const StepFrame& stepFrame) {
         r.AddQueue(Work(&j, "A", 2), true);
         r.AddQueue(Work(&j, "X", 1), true);
         stepFrame();  // A is running
         // The false flag puts B ahead of the waiting X without interrupting A, while C still goes
         // to the back.
         r.AddQueue(Work(&j, "B", 1), false);
         r.AddQueue(Work(&j, "C", 1), true);
     },
     {"A start@1", "A end@3", "B start@3", "B end@4", "X start@4", "X end@5", "C start@5", "C end@6"}},
    {"TwoFrontInsertionsRunInReverse",
     [](CoroutineRunner& r, Journal& j, const StepFrame& stepFrame) {
         r.AddQueue(Work(&j, "A", 1), true);
         stepFrame();
         r.AddQueue(Work(&j, "B", 0), false);
         // C goes in front of B, which was itself put in front, so the later insertion runs first.
         // Neither suspends, so both finish in frame 2, where A ended.
         r.AddQueue(Work(&j, "C", 0), false);
     },
     {"A start@1", "A end@2", "C start@2", "C end@2", "B start@2", "B end@2"}},
    {"PlainCallbackHoldsTheQueueOneFrame",
     [](CoroutineRunner& r, Journal& j, const StepFrame&) {
         // X runs in frame 1 and the empty callback takes up frame 2, so Y cannot start before
         // frame 3.
         r.AddQueue([&j] { j.Note("X"); }, true);
         r.AddQueue(std::function<void()>{}, true);  // nothing to run, still one frame
         r.AddQueue(Work(&j, "Y", 0), true);
     },
     {"X@1", "Y start@3", "Y end@3"}},
    {"ThrowingRoutineEndsAndTheQueueGoesOn",
     [](CoroutineRunner& r, Journal& j, const StepFrame&) {
         r.AddQueue(ThrowsAfterAFrame(&j, "T"), true);
         // T throws in frame 2, and U starts in that same frame: a failure frees the queue just as
         // a normal end does.
         r.AddQueue(Work(&j, "U", 1), true);
     },
     {"T start@1", "U start@2", "U end@3"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CoroutineRunnerOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineRunnerTest, AThrowingRoutineIsLogged) {
    runner->AddQueue(ThrowsAfterAFrame(&journal, "T"), true);
    StepFrames(3);
    EXPECT_TRUE(log.Contains("T failed", engine::LogLevel::Error));
}

TEST_F(CoroutineRunnerTest, AWaitHoldsTheQueueForScaledSeconds) {
    runner->AddQueue(Work(&journal, "A", 0), true);
    runner->EnqueueWait(0.5f);
    runner->AddQueue(Work(&journal, "B", 0), true);

    // A ends in frame 1, then the half second runs. At 0.45 s B must still be held back; the
    // further 0.1 s passes 0.5 s and adds B's two lines to A's two.
    StepSeconds(0.45);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A start@1", "A end@1"}));
    StepSeconds(0.1);
    EXPECT_EQ(journal.lines.size(), 4u);
}

TEST_F(CoroutineRunnerTest, TheNewestRunnerIsTheInstance) {
    EXPECT_EQ(CoroutineRunner::instance.get(), runner);
}

}  // namespace
