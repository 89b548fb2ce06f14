#pragma once

#include <functional>

#include "platform/engine/tween/TweenHandle.h"

namespace engine {

class SequenceTween;

// A handle to a sequence (made by Tween::Sequence()): tweens and callbacks on one timeline, with
// the loops, callbacks and control of any tween. Build it before it starts (the next tween phase);
// a tween put in it must not have started either, and belongs to the sequence from then on.
// The options return a TweenHandle, which converts back: Sequence s =
// Tween::Sequence().Append(a).SetLoops(2);
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    // The building calls do nothing (and log) when the handle is not a sequence's.
    Sequence(const TweenHandle& handle) : TweenHandle(handle) {}  // NOLINT

    // After everything so far.
    Sequence Append(const TweenHandle& tween) const;
    // At the same time as the tween put in last.
    Sequence Join(const TweenHandle& tween) const;
    // At `seconds` from the start, overlapping whatever is there.
    Sequence Insert(float seconds, const TweenHandle& tween) const;
    // Before everything, which moves later by its length.
    Sequence Prepend(const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float seconds, std::function<void()> callback) const;
    Sequence PrependCallback(std::function<void()> callback) const;

private:
    SequenceTween* Building() const;
    // The tween `handle` stands for, if it is alive.
    static TweenCore* Nestable(const TweenHandle& handle);
};

}  // namespace engine
