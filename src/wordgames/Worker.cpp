/*
 * Carries a job through its life on its own thread: Begin, then DoWork until Stop is called, then
 * the stopped flag. stopLock guards both flags because other threads set or read them.
 */
#include "wordgames/Worker.h"

#include <exception>
#include <string>

namespace Nilo {

void Worker::Run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (const std::exception& e) {
        Failed(e.what());
    } catch (...) {
        Failed("unknown failure");
    }
    try {
        SetStopped();
    } catch (...) {
        // The flag is set before the callback runs; a failing callback changes nothing.
    }
}

void Worker::Stop() {
    std::lock_guard lock(stopLock);
    stopping = true;
}

bool Worker::Stopping() const {
    std::lock_guard lock(stopLock);
    return stopping;
}

bool Worker::Stopped() const {
    std::lock_guard lock(stopLock);
    return stopped;
}

void Worker::SetStopped() {
    {
        std::lock_guard lock(stopLock);
        stopped = true;
    }
    // Called after the lock is released: a callback that asks Stopped() would otherwise deadlock.
    if (OnStopped) OnStopped();
}

}  // namespace Nilo
