/*
 * Callbacks handed to RunOnMainThread, by workers or by the main thread, wait until a Step runs
 * them on the main thread. They come in two kinds, without and with a std::any argument, and a
 * pass starts with those without, so posting order holds only within a kind. The tests post, step,
 * and compare what was recorded. The recording lists are filled only by the callbacks themselves,
 * which is why they need no lock.
 */
#include <algorithm>
#include <any>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/MainThreadDispatcher.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using Nilo::MainThreadDispatcher;

class MainThreadDispatcherTest : public testing_support::EngineTest {
protected:
    static MainThreadDispatcher* CreateDispatcher(const char* name = "Dispatcher") {
        return engine::GameObject::Create(name)->AddComponent<MainThreadDispatcher>();
    }
    std::vector<std::string> ran;
};

TEST_F(MainThreadDispatcherTest, WorkersPostingDuringPassesLoseNothingAndKeepTheirOrder) {
    CreateDispatcher();
    constexpr int kWorkers = 4;
    constexpr int kPerWorker = 500;
    // One list for each worker, all created before the threads start, so the references the
    // callbacks hold stay valid.
    std::vector<std::vector<int>> received(kWorkers);
    std::atomic<bool> offMainThread{false};
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPerWorker; ++i) {
                // Even numbers take the argument-free form and odd ones the form with an argument,
                // so each worker puts 250 callbacks into either kind.
                if (i % 2 == 0) {
                    MainThreadDispatcher::RunOnMainThread([&, w, i] {
                        if (!engine::MainThread::IsMainThread()) offMainThread = true;
                        received[w].push_back(i);
                    });
                } else {
                    MainThreadDispatcher::RunOnMainThread(
                        [&, w](const std::any& arg) { received[w].push_back(std::any_cast<int>(arg)); }, i);
                }
            }
            // Counted after the worker's last post, so the stepping loop below overlaps with the
            // posting.
            ++finished;
        });
    }
    while (finished < kWorkers) Step();
    // A worker may post and count itself finished after the last pass of the loop has run. The
    // Step after the joins collects what is left.
    for (auto& t : workers) t.join();
    Step();

    EXPECT_FALSE(offMainThread);
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(received[w].size(), static_cast<std::size_t>(kPerWorker)) << "worker " << w;
        // Within one pass the argument-free half runs first, so only each half keeps its order.
        std::vector<int> even, odd;
        // If 0, 1, 2 and 3 run in one pass they arrive as 0, 2, 1, 3. Split by kind they are 0, 2
        // and 1, 3, both in order.
        for (int i : received[w]) (i % 2 == 0 ? even : odd).push_back(i);
        EXPECT_TRUE(std::is_sorted(even.begin(), even.end())) << "worker " << w;
        EXPECT_TRUE(std::is_sorted(odd.begin(), odd.end())) << "worker " << w;
    }
}

TEST_F(MainThreadDispatcherTest, ACallbackCanWaitForAWorkerThatPosts) {
    CreateDispatcher();
    MainThreadDispatcher::RunOnMainThread([this] {
        // The callback blocks until the worker has posted. If the dispatcher held a lock that
        // posting needs while it runs callbacks, this join would never return.
        std::thread worker(
            [this] { MainThreadDispatcher::RunOnMainThread([this] { ran.push_back("from worker"); }); });
        worker.join();
        ran.push_back("waited");
    });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"waited", "from worker"}));
}

TEST_F(MainThreadDispatcherTest, CallbacksPostedBeforeTheDispatcherExistsRunOnceItDoes) {
    std::thread worker([this] { MainThreadDispatcher::RunOnMainThread([this] { ran.push_back("early"); }); });
    // Joining first makes sure the callback is already waiting when the Step without a dispatcher
    // runs nothing.
    worker.join();
    Step();
    EXPECT_TRUE(ran.empty());

    CreateDispatcher();
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"early"}));
}

TEST_F(MainThreadDispatcherTest, ArgumentFreeCallbacksRunFirstAndLateOnesInTheSamePass) {
    CreateDispatcher();
    // Posted first but run second, since the argument-free callback goes ahead of it. The one
    // posted during the pass comes last, still within the same Step.
    MainThreadDispatcher::RunOnMainThread(
        [this](const std::any& arg) { ran.push_back(std::any_cast<std::string>(arg)); },
        std::string("with argument"));
    MainThreadDispatcher::RunOnMainThread([this] {
        ran.push_back("without argument");
        MainThreadDispatcher::RunOnMainThread([this] { ran.push_back("queued during the pass"); });
    });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"without argument", "with argument", "queued during the pass"}));
}

TEST_F(MainThreadDispatcherTest, AThrowingCallbackLeavesTheRestForTheNextFrame) {
    CreateDispatcher();
    MainThreadDispatcher::RunOnMainThread([this] { ran.push_back("first"); });
    MainThreadDispatcher::RunOnMainThread([] { throw std::runtime_error("callback failed"); });
    MainThreadDispatcher::RunOnMainThread([this] { ran.push_back("second"); });
    // This one is of the other kind, so the test also shows that the exception ends the whole pass
    // and not just the argument-free half.
    MainThreadDispatcher::RunOnMainThread([this](const std::any&) { ran.push_back("third"); }, 0);

    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(log.Contains("callback failed", engine::LogLevel::Error));
    // The callback that threw is not run again: a second throw would have kept "second" from
    // running.
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(MainThreadDispatcherTest, ASecondDispatcherDestroysItselfAndTheFirstKeepsWorking) {
    auto* first = CreateDispatcher("First");
    engine::SceneManager::Register("Other", [](engine::Scene) {});
    // The first dispatcher has to survive this load, so that the second one, created in the new
    // scene, finds it in place.
    engine::SceneManager::LoadScene("Other");
    Step();
    CreateDispatcher("Second");
    // A single entry in the list shows that the callback was not run by both dispatchers.
    MainThreadDispatcher::RunOnMainThread([this] { ran.push_back("once"); });
    Step();

    EXPECT_EQ(engine::GameObject::FindByName("Second"), nullptr);
    EXPECT_EQ(MainThreadDispatcher::instance.get(), first);
    EXPECT_EQ(ran, (std::vector<std::string>{"once"}));
}

}  // namespace
