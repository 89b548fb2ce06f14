#pragma once

#include <filesystem>
#include <memory>

#include "wordgames/LoadExtraWordsWorker.h"

namespace Nilo {

// Loads the shared word list once per run on one worker thread and hands the finished set to
// the main thread.
class WordFunctions {
public:
    // The running worker, or null.
    static inline std::shared_ptr<LoadExtraWordsWorker> loadExtraWordsWorker;

    // Starts reading the word file on a worker thread; nothing while one already runs.
    static void LoadWordFile(const std::filesystem::path& wordFile);
    // Main thread, every frame: once the worker has stopped, publishes a complete set as
    // WordManager::allWords; a failed read is logged, publishes nothing and lets the next visit
    // of the word scene try again.
    static void UpdateWordLoading();
    // Waits for a running worker (at quit, and between tests) and forgets it.
    static void JoinWorker();
};

}  // namespace Nilo
