/*
 * Passes each building call on from a handle to the live SequenceTween behind it. Building() finds
 * that sequence and Nestable() finds the tween to put in; when either is missing, the call changes
 * nothing. Each call returns a copy of the handle whatever happened, so a chain carries on past a
 * call that was dropped.
 */
#include "platform/engine/tween/Sequence.h"

#include "platform/engine/tween/SequenceTween.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/system/Log.h"

namespace engine {

SequenceTween* Sequence::Building() const {
    TweenCore* tween = Live();
    auto* sequence = dynamic_cast<SequenceTween*>(tween);
    // A null tween gets no warning here; only a live tween of another kind is logged.
    if (tween && !sequence)
        Log::Warning("A tween that is not a sequence was asked to take tweens or callbacks");
    return sequence;
}

TweenCore* Sequence::Nestable(const TweenHandle& handle) {
    TweenManager* manager = TweenManager::Find();
    TweenCore* tween = manager ? manager->Find(handle) : nullptr;
    if (!tween) Log::Warning("A tween that is gone (or was never made) cannot be put in a sequence");
    return tween;
}

Sequence Sequence::Append(const TweenHandle& tween) const {
    // The sequence is looked up first, so when it is missing the tween is not looked up or warned
    // about.
    if (SequenceTween* s = Building())
        if (TweenCore* t = Nestable(tween)) s->Append(*t);
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    if (SequenceTween* s = Building())
        if (TweenCore* t = Nestable(tween)) s->Join(*t);
    return *this;
}

Sequence Sequence::Insert(float seconds, const TweenHandle& tween) const {
    if (SequenceTween* s = Building())
        if (TweenCore* t = Nestable(tween)) s->Insert(seconds, *t);
    return *this;
}

Sequence Sequence::Prepend(const TweenHandle& tween) const {
    if (SequenceTween* s = Building())
        if (TweenCore* t = Nestable(tween)) s->Prepend(*t);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (SequenceTween* s = Building()) s->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (SequenceTween* s = Building()) s->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // The callback sits at the present end and adds no length, so a tween appended next starts at
    // that same time.
    if (SequenceTween* s = Building()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) const {
    if (SequenceTween* s = Building()) s->InsertCallback(seconds, std::move(callback));
    return *this;
}

Sequence Sequence::PrependCallback(std::function<void()> callback) const {
    if (SequenceTween* s = Building()) s->PrependCallback(std::move(callback));
    return *this;
}

}  // namespace engine
