#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenEnums.h"
#include "platform/engine/tween/TweenTarget.h"

namespace engine {

class TweenCore;

// The game's hold on a tween, sequence or delayed call: a small value, safe to keep and to use
// after the tween has ended (it then does nothing and reads as inactive). The setters return the
// handle, so options chain: DOMove(t, to, 0.3f).SetEase(Ease::OutBack).OnComplete(done).
//
// A tween inside a sequence takes its options and callbacks, but plays, pauses and dies with its
// sequence: control calls on it are ignored.
class TweenHandle {
public:
    TweenHandle() = default;

    // ---- options (before the tween starts, unless said otherwise) ----
    TweenHandle SetEase(Ease ease, float overshootOrAmplitude = kEaseDefault,
                        float period = kEaseDefault) const;
    TweenHandle SetEase(AnimationCurve curve) const;
    TweenHandle SetDelay(float seconds) const;
    // `loops` -1 is endless.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value.
    TweenHandle SetRelative(bool relative = true) const;
    // The duration given was a speed in units per second.
    TweenHandle SetSpeedBased(bool speedBased = true) const;
    // On unscaled time (it moves at time scale 0).
    TweenHandle SetUpdate(bool unscaled) const;
    // Kept (paused at the end, restartable) when false; killed after completing by default.
    TweenHandle SetAutoKill(bool autoKill) const;
    TweenHandle SetId(std::string id) const;
    // Binds the tween to a target: it dies silently with it, and KillAll(target) finds it.
    TweenHandle SetTarget(const TweenTarget& target) const;

    // ---- callbacks (any time) ----
    TweenHandle OnStart(std::function<void()> callback) const;  // after the delay, start values taken
    // When it starts, and each time it plays on after a pause.
    TweenHandle OnPlay(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnStepComplete(std::function<void()> callback) const;  // end of every loop
    TweenHandle OnComplete(std::function<void()> callback) const;      // never for endless loops
    TweenHandle OnKill(std::function<void()> callback) const;

    // ---- control ----
    // Ends the tween; with `complete` it first runs to its end with the completion callbacks.
    void Kill(bool complete = false) const;
    // To the end now, running OnComplete once; does nothing for endless loops.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // From the start again, delay included.
    void Restart() const;
    // To `seconds` after the delay without callbacks; reaching the end completes it.
    void Goto(float seconds, bool andPlay = false) const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played after the delay, over all loops.
    float Elapsed() const;
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const TweenHandle&) const = default;

protected:
    // The tween while it lives, else null.
    TweenCore* Live() const;
    // The live tween when it is not inside a sequence.
    TweenCore* Root(const char* call) const;

private:
    friend class TweenManager;
    TweenHandle(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}

    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
