/*
 * Resolves a small slot-and-serial value to a live tween on each call and then changes or reads
 * that tween. Lookups go through Live, or through Root for calls that a sequence must decide for
 * its members. A failed lookup makes setters and controls do nothing and readers return false or
 * zero. Setters return the handle either way, so a chain continues after the tween has died.
 */
#include "platform/engine/tween/TweenHandle.h"

#include <algorithm>
#include <memory>

#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/SequenceTween.h"
#include "platform/engine/tween/TweenCore.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/system/Log.h"

namespace engine {

// Uses the manager's Find rather than Current, so a handle that outlives the engine reads as dead.
TweenCore* TweenHandle::Live() const {
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->Find(*this) : nullptr;
}

// A nested tween gives null and a logged warning naming the call; a dead one gives null without a
// warning.
TweenCore* TweenHandle::Root(const char* call) const {
    TweenCore* tween = Live();
    if (tween && tween->parent) {
        Log::Warning(std::string(call) +
                     " was called on a tween inside a sequence; control the sequence instead");
        return nullptr;
    }
    return tween;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
    if (TweenCore* t = Live()) {
        t->ease = ease;
        t->overshoot = overshootOrAmplitude;
        t->period = period;
        // Eased prefers a curve when there is one, so the new ease would have no effect if the old
        // curve stayed.
        t->curve.reset();
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(AnimationCurve curve) const {
    if (TweenCore* t = Live()) t->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

// Timing is fixed once a sequence has placed the tween on its timeline.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenCore* t = Root("SetDelay")) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenCore* t = Root("SetLoops")) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 is endless and 0 plays once.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (TweenCore* t = Live()) t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
    // Ignored after the start, because by then the duration is no longer read as a speed.
    if (TweenCore* t = Root("SetSpeedBased"); t && !t->started) t->speedBased = speedBased;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    // Goes through the manager because the flag also decides which list drives the tween.
    if (TweenCore* t = Live()) TweenManager::Current().SetUnscaled(*t, unscaled);
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenCore* t = Live()) t->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    if (TweenCore* t = Live()) t->id = std::move(id);
    return *this;
}

TweenHandle TweenHandle::SetTarget(const TweenTarget& target) const {
    if (TweenCore* t = Live()) t->Bind(target);
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    // There is one callback per event, so setting it again replaces the earlier one. The same
    // holds for the setters below.
    if (TweenCore* t = Live()) t->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnPlay(std::function<void()> callback) const {
    if (TweenCore* t = Live()) t->onPlay = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (TweenCore* t = Live()) t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    if (TweenCore* t = Live()) t->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenCore* t = Live()) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (TweenCore* t = Live()) t->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    TweenCore* t = Root("Kill");
    if (!t) return;
    if (complete) {
        t->Complete();
        // Completing kills the tween by itself when auto-kill is on. The kill below is for the
        // rest: tweens kept after completion, and endless ones, which Complete leaves untouched.
        if (t->killed) return;
    }
    TweenManager::Current().Kill(*t, false);
}

void TweenHandle::Complete() const {
    if (TweenCore* t = Root("Complete")) t->Complete();
}

void TweenHandle::Pause() const {
    // Advance returns early while this is false, so a delay still running is frozen as well.
    if (TweenCore* t = Root("Pause")) t->playing = false;
}

void TweenHandle::Play() const {
    if (TweenCore* t = Root("Play")) t->Play();
}

void TweenHandle::Restart() const {
    if (TweenCore* t = Root("Restart")) {
        t->Rewind();
        // Rewind keeps the elapsed delay, so it is cleared here to make the tween wait again.
        // Setting playing directly sends no OnPlay to a tween that had already started.
        t->delayElapsed = 0;
        t->playing = true;
    }
}

void TweenHandle::Goto(float seconds, bool andPlay) const {
    if (TweenCore* t = Root("Goto")) {
        t->Goto(seconds);
        // Goto may have completed and killed the tween, but the object exists until the manager
        // sweeps, so this write is still valid.
        t->playing = andPlay;
    }
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

// A nested tween's own flag says nothing about its sequence, so the answer comes from the
// outermost one. The delay counts as playing.
bool TweenHandle::IsPlaying() const {
    TweenCore* t = Live();
    if (!t) return false;
    while (t->parent) t = t->parent;
    return t->playing && !t->complete;
}

// With auto-kill on, a root tween reads as complete inside its completion callbacks and as
// inactive, hence false, afterwards.
bool TweenHandle::IsComplete() const {
    TweenCore* t = Live();
    return t && t->complete;
}

float TweenHandle::Elapsed() const {
    TweenCore* t = Live();
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

// For a speed-based tween this is the speed until it starts.
float TweenHandle::Duration(bool includeLoops) const {
    TweenCore* t = Live();
    if (!t) return 0;
    if (!includeLoops) return static_cast<float>(t->duration);
    // Takes the delay back out: 0.5 of delay and 3 loops of 2 give 6. Endless tweens give
    // infinity.
    return static_cast<float>(t->FullDuration() - t->delay);
}

int TweenHandle::CompletedLoops() const {
    TweenCore* t = Live();
    return t ? t->completedLoops : 0;
}

}  // namespace engine
