/*
 * Answers time queries from the TimeState held by the current engine, so this class keeps no state
 * of its own. Each call looks the state up afresh; without an engine, getters fall back to fixed
 * defaults and setters do nothing.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {
// Time's way into the engine's clock.
struct TimeAccess {
    static Engine::TimeState* State() { return Engine::Exists() ? &Engine::Current().time : nullptr; }
};

namespace {
Engine::TimeState* State() {
    return TimeAccess::State();
}
}  // namespace

float Time::deltaTime() {
    auto* t = State();
    if (!t) return 0;
    // Code shared by both update loops can read one value: with a 0.02 fixed step and a 0.016
    // frame, it gets 0.02 inside the fixed step and 0.016 elsewhere.
    return t->inFixedStep ? t->fixedDeltaTime : t->deltaTime;
}
double Time::time() {
    return State() ? State()->time : 0;
}
float Time::unscaledDeltaTime() {
    return State() ? State()->unscaledDeltaTime : 0;
}
double Time::unscaledTime() {
    return State() ? State()->unscaledTime : 0;
}
double Time::realtimeSinceStartup() {
    return State() ? State()->realtime : 0;
}
float Time::timeScale() {
    return State() ? State()->timeScale : 1;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stop but not run backwards.
    if (auto* t = State()) t->timeScale = std::max(0.0f, scale);
}
int Time::frameCount() {
    return State() ? State()->frameCount : 0;
}
float Time::fixedDeltaTime() {
    return State() ? State()->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step above zero: passing 0 stores 0.0001.
    if (auto* t = State()) t->fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::maximumDeltaTime() {
    return State() ? State()->maximumDeltaTime : 1.0f / 3.0f;
}
int Time::targetFrameRate() {
    return State() ? State()->targetFrameRate : -1;
}
void Time::SetTargetFrameRate(int fps) {
    if (auto* t = State()) t->targetFrameRate = fps;
}

}  // namespace engine
