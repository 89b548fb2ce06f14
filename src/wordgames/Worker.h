#pragma once

#include <functional>
#include <mutex>

namespace Nilo {

// A background job run on a thread of its own: Begin once, then DoWork until asked to stop. It
// always ends stopped, also when a step throws, so whoever waits for it never waits forever.
class Worker {
public:
    virtual ~Worker() = default;

    // The thread's entry. Catches everything: nothing escapes the worker thread.
    void Run();
    void Stop();
    bool Stopping() const;
    bool Stopped() const;

    // Called on the worker thread once stopped; may be empty.
    std::function<void()> OnStopped;

protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;
    virtual void SetStopped();
    // A step threw; the text says what.
    virtual void Failed(std::string /*what*/) {}

    mutable std::mutex stopLock;
    std::mutex progressLock;

private:
    bool stopping = false;
    bool stopped = false;
};

}  // namespace Nilo
