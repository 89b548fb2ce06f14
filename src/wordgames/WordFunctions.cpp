/*
 * Runs the word-list load on a background thread and hands its result to the main thread.
 * LoadWordFile starts the thread, UpdateWordLoading polls it without blocking and moves the
 * finished words into WordManager::allWords, and JoinWorker waits for it. The thread's lambda
 * holds the worker as well as loadExtraWordsWorker does, so the worker lives until both have let
 * go.
 */
#include "wordgames/WordFunctions.h"

#include <thread>

#include "platform/system/Log.h"
#include "wordgames/WordManager.h"

namespace Nilo {

namespace {

// The worker's thread. Joined before the program ends, so a quit during loading is clean.
struct WorkerThread {
    std::thread thread;
    ~WorkerThread() {
        if (thread.joinable()) thread.join();
    }
};

WorkerThread& Thread() {
    static WorkerThread thread;
    return thread;
}

void Join() {
    if (Thread().thread.joinable()) Thread().thread.join();
}

}  // namespace

void WordFunctions::LoadWordFile(const std::filesystem::path& wordFile) {
    if (loadExtraWordsWorker) return;
    // A finished thread stays joinable until it is joined, and assigning over a joinable
    // std::thread ends the program.
    Join();
    auto worker = std::make_shared<LoadExtraWordsWorker>(wordFile);
    loadExtraWordsWorker = worker;
    try {
        Thread().thread = std::thread([worker] { worker->Run(); });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Word list: no thread to load it: ") + e.what());
        loadExtraWordsWorker.reset();
        WordManager::init = false;
    }
}

void WordFunctions::UpdateWordLoading() {
    if (!loadExtraWordsWorker || !loadExtraWordsWorker->Stopped()) return;
    Join();
    auto worker = std::move(loadExtraWordsWorker);
    loadExtraWordsWorker.reset();
    if (!worker->complete()) {
        engine::Log::Error("Word list: loading failed (" + worker->failure() +
                           "); no extra words until the next visit");
        WordManager::init = false;
        return;
    }
    WordManager::allWords = std::make_shared<const LoadExtraWordsWorker::WordSet>(worker->TakeWords());
}

void WordFunctions::JoinWorker() {
    Join();
    loadExtraWordsWorker.reset();
}

}  // namespace Nilo
