#pragma once

#include <exception>
#include <utility>

namespace engine::services {

// How a test double answers a call: when, and whether with an error.
struct Reply {
    enum class Timing {
        AtOnce,         // inside the call
        AfterFrames,    // in the routine phase, `frames` frames later
        AfterSeconds,   // after `seconds` of real time (the manual clock in tests)
        OnOtherThread,  // from the double's worker thread, reaching the main thread in order
        Held,           // only when the test releases it
    };
    Timing timing = Timing::AtOnce;
    int frames = 0;
    double seconds = 0;
    std::exception_ptr error;

    static Reply AtOnce() { return {}; }
    static Reply AfterFrames(int n) { return {Timing::AfterFrames, n, 0, nullptr}; }
    static Reply AfterSeconds(double s) { return {Timing::AfterSeconds, 0, s, nullptr}; }
    static Reply OnOtherThread() { return {Timing::OnOtherThread, 0, 0, nullptr}; }
    static Reply Held() { return {Timing::Held, 0, 0, nullptr}; }

    template <class E>
    Reply Failing(E error) const {
        Reply r = *this;
        r.error = std::make_exception_ptr(std::move(error));
        return r;
    }
};

}  // namespace engine::services
