#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenEnums.h"

namespace engine {

class AnimationCurve;
class SequenceTween;
class TweenManager;
class TweenTarget;

// What every tween shares: timing, loops, callbacks and its tie to a target. The tween manager owns
// each one; game code reaches it through a TweenHandle and never keeps a pointer to it.
//
// Time runs in two parts: the delay, then `elapsed` over the loops. A nested tween (inside a
// sequence) takes its time from the sequence, delay included, and has no frame of its own.
class TweenCore {
public:
    explicit TweenCore(TweenManager& manager) : manager_(manager) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- options ----
    double delay = 0;
    double duration = 0;  // of one loop; a speed until a speed-based tween starts
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kEaseDefault;
    float period = kEaseDefault;
    std::shared_ptr<const AnimationCurve> curve;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;
    std::string id;
    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state ----
    bool playing = true;
    bool started = false;  // start values taken, OnStart sent
    bool complete = false;
    bool killed = false;
    double delayElapsed = 0;
    // The first frame whose tween phase moves it (a delayed call asked for during a frame waits
    // for the next one, even with no delay).
    int firstFrame = 0;
    double elapsed = 0;
    int completedLoops = 0;
    SequenceTween* parent = nullptr;
    std::uint32_t slot = 0;

    void Bind(const TweenTarget& target);
    const std::shared_ptr<detail::Life>& target() const { return target_; }
    bool TargetGone() const { return bound_ && (!target_ || !target_->object); }

    bool endless() const { return loops < 0; }
    // From the start of the delay to the end of the last loop; infinite for endless loops.
    double FullDuration() const;

    // A root tween's frame of `dt` seconds.
    void Advance(double dt);
    // A nested tween's place in its sequence: `local` seconds after its insertion point.
    void SeekLocal(double local, bool callbacks);
    // Straight to the end, with the callbacks of the way; endless tweens cannot complete.
    void Complete();
    // Back to the start values (when it has started), as before the first loop.
    void Rewind();
    // To `seconds` after the delay, without callbacks (reaching the end completes it).
    void Goto(double seconds);

    // Sets it playing again after a pause (OnPlay, once it has started).
    void Play();

    // Runs a callback of this tween; one that throws is logged and the tween goes on.
    void Fire(std::function<void()>& callback);

    // The nested tweens of a sequence.
    virtual void ForEachChild(const std::function<void(TweenCore&)>&) {}

protected:
    // Takes the start values; runs once, when the delay is over.
    virtual void Begin() {}
    // Shows the tween `position` seconds into loop `loop`.
    virtual void Render(double position, int loop, bool callbacks) = 0;
    // Shows the start again, for Rewind.
    virtual void RenderStart() { Render(0, 0, false); }
    virtual void LoopEnded() {}

    // The eased progress at `position` in loop `loop`; a yoyo runs its odd loops backwards.
    float Eased(double position, int loop) const;
    bool backwardsLoop(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

    TweenManager& manager_;

private:
    void Start();
    void Seek(double to, bool callbacks);
    void SeekInstant(bool callbacks);
    // The end of a loop: LoopEnded and OnStepComplete. False when the tween died on the way.
    bool EndLoop(bool callbacks);
    void Finish(bool callbacks);

    std::shared_ptr<detail::Life> target_;
    bool bound_ = false;
};

}  // namespace engine
