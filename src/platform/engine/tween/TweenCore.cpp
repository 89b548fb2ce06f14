/*
 * Moves one tween through delay, start, loops and completion. A root tween gets frame time through
 * Advance, a nested one gets its place from its sequence through SeekLocal, and both end in Seek,
 * which renders and ends loops. Callbacks may kill the tween at nearly every step, so the code
 * tests killed after them and stops. That test is possible because the manager marks a killed
 * tween and frees it later, in its sweep.
 */
#include "platform/engine/tween/TweenCore.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/TweenTarget.h"
#include "platform/system/Log.h"

namespace engine {

// Whether a target was given is kept apart from its life record, so a target given but already
// dead counts as gone, while a tween bound to nothing runs on.
void TweenCore::Bind(const TweenTarget& target) {
    bound_ = target.given();
    target_ = target.life();
    if (bound_ && TargetGone())
        Log::Warning("A tween was given a target that is already gone; it will not run");
}

// With delay 0.5, duration 2 and 3 loops this is 6.5; the delay counts once, not per loop.
double TweenCore::FullDuration() const {
    if (endless()) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

float TweenCore::Eased(double position, int loop) const {
    // A backwards loop mirrors the position: 0.5 into a loop of 2 becomes 1.5, so t is 0.75.
    if (backwardsLoop(loop)) position = duration - position;
    // A loop of no length shows its last value, which is the start value when it runs backwards.
    float t = duration > 0 ? static_cast<float>(position / duration) : (backwardsLoop(loop) ? 0.0f : 1.0f);
    // A curve wins over the ease. Progress is stretched over its length: t 0.5 on a curve of
    // length 2 reads it at 1.
    if (curve) return curve->Evaluate(curve->length() > 0 ? t * curve->length() : t);
    return EaseValue(ease, t, overshoot, period);
}

void TweenCore::Fire(std::function<void()>& callback) {
    if (!callback) return;
    // Moved out while it runs, so a callback that replaces itself does not destroy the running one.
    auto running = std::move(callback);
    try {
        running();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween callback threw: ") + e.what());
    } catch (...) {
        Log::Error("A tween callback threw");
    }
    // Put back so it can fire again, for example on the next loop, unless the callback installed a
    // successor.
    if (!callback) callback = std::move(running);
}

void TweenCore::Start() {
    started = true;
    Begin();
    if (killed) return;
    Fire(onStart);
    if (!killed) Fire(onPlay);
}

void TweenCore::Play() {
    if (playing) return;
    playing = true;
    if (started && !complete) Fire(onPlay);
}

// The order matters: the target is tested before anything could read or write it, and the delay is
// used up before start values are taken.
void TweenCore::Advance(double dt) {
    if (!playing || killed || complete || Time::frameCount() < firstFrame) return;
    if (TargetGone()) {
        manager_.Kill(*this, true);
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay is not lost. With delay 0.5, 0.48 elapsed and a frame of 0.05, the
        // tween starts 0.03 in.
        dt = delayElapsed - delay;
    }
    if (!started) {
        Start();
        if (killed) return;
    }
    Seek(elapsed + dt, true);
}

void TweenCore::SeekLocal(double local, bool callbacks) {
    if (local < delay) {
        // A sequence running backwards past the insertion point leaves the tween showing its
        // start.
        if (started && elapsed > 0) Seek(0, false);
        return;
    }
    if (!started) {
        Start();
        if (killed) return;
    }
    Seek(local - delay, callbacks);
}

// Goes to a time over all loops, excluding the delay. Going forward passes through each loop end;
// going back jumps directly.
void TweenCore::Seek(double to, bool callbacks) {
    if (duration <= 0) {
        SeekInstant(callbacks);
        return;
    }
    const double full = endless() ? std::numeric_limits<double>::infinity() : duration * loops;
    to = std::clamp(to, 0.0, full);
    if (to < elapsed) {
        // Going back (a yoyo sequence, or Goto): no callbacks on the way.
        elapsed = to;
        complete = false;
        completedLoops = static_cast<int>(to / duration);
        // Guards against a division that rounds up to the loop count just below the end.
        if (!endless()) completedLoops = std::min(completedLoops, loops - 1);
        Render(to - completedLoops * duration, completedLoops, false);
        return;
    }
    const bool ends = !endless() && to >= full;
    // The exact end belongs to the last loop: 3 loops of 1 second at time 3 give loop 2 at
    // position 1, not loop 3 at 0.
    const int loop = ends ? loops - 1 : static_cast<int>(to / duration);
    // A long frame still shows each loop's end and reports it. From 0.5 to 2.25 with a duration of
    // 1, loops 0 and 1 are finished first, then loop 2 is shown at 0.25.
    while (completedLoops < loop) {
        Render(duration, completedLoops, callbacks);
        ++completedLoops;
        if (killed || !EndLoop(callbacks)) return;
    }
    elapsed = to;
    Render(ends ? duration : to - loop * duration, loop, callbacks);
    if (killed) return;
    if (callbacks) {
        Fire(onUpdate);
        if (killed) return;
    }
    if (ends && !complete) Finish(callbacks);
}

// A tween of no length: each frame of an endless one is one loop; otherwise every loop passes at once.
void TweenCore::SeekInstant(bool callbacks) {
    if (endless()) {
        Render(0, completedLoops, callbacks);
        ++completedLoops;
        if (!killed) EndLoop(callbacks);
        return;
    }
    if (complete) return;
    while (completedLoops < loops - 1) {
        Render(0, completedLoops, callbacks);
        ++completedLoops;
        if (killed || !EndLoop(callbacks)) return;
    }
    Render(0, loops - 1, callbacks);
    if (killed) return;
    if (callbacks) {
        Fire(onUpdate);
        if (killed) return;
    }
    Finish(callbacks);
}

bool TweenCore::EndLoop(bool callbacks) {
    // A silent seek skips LoopEnded as well as OnStepComplete.
    if (!callbacks) return true;
    LoopEnded();
    if (killed) return false;
    Fire(onStepComplete);
    return !killed;
}

void TweenCore::Finish(bool callbacks) {
    // State is final before the callbacks run, so a Complete call from inside them returns at
    // once.
    completedLoops = loops;
    complete = true;
    if (callbacks) {
        if (!EndLoop(true)) return;
        Fire(onComplete);
        if (killed) return;
    }
    // A nested tween is left to its sequence, which may play it again.
    if (autoKill && !parent) manager_.Kill(*this, false);
}

void TweenCore::Complete() {
    if (killed || complete || endless()) return;
    if (!started) {
        // Skips whatever is left of the delay, but start values are still taken first.
        delayElapsed = delay;
        Start();
        if (killed) return;
    }
    Seek(duration * loops, true);
}

// Leaves started and the delay alone, so start values are not taken again and OnStart is not
// repeated.
void TweenCore::Rewind() {
    elapsed = 0;
    completedLoops = 0;
    complete = false;
    if (started) RenderStart();
}

// The seek is silent, but a tween not yet started still sends OnStart and OnPlay, and reaching the
// end goes through Complete with its callbacks.
void TweenCore::Goto(double seconds) {
    if (killed) return;
    delayElapsed = delay;
    if (!started) {
        Start();
        if (killed) return;
    }
    if (!endless() && seconds >= duration * loops) {
        Complete();
        return;
    }
    Seek(std::max(0.0, seconds), false);
}

}  // namespace engine
