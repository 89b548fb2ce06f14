#pragma once

#include <functional>

namespace engine {

// The queue through which other threads reach game state. It exists from program start; the
// frame loop runs it in the routine phase, on the main thread.
class MainThread {
public:
    static void Post(std::function<void()> action);
    static bool IsMainThread();
    // Claims the calling thread as the main thread (the engine does this when it starts).
    static void ClaimCurrentThread();
    // Runs what is queued, including what the actions queue meanwhile; returns the number run.
    static int RunPending();
    static void DropPending();
};

}  // namespace engine
