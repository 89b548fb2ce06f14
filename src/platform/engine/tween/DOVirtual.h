#pragma once

#include <functional>

#include "platform/engine/tween/TweenHandle.h"

namespace engine {

// Tweens of no property: delayed and repeating calls, and a number counted for a callback.
// Bind one to its owner with .SetTarget(owner) so that it never runs after the owner is gone.
class DOVirtual {
public:
    // Calls once after `seconds`. A delay of 0 calls in the next tween phase, never inside this call.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);
    // Calls after `firstDelay`, then every `period` until killed. A period of 0 calls every frame.
    static TweenHandle RepeatingCall(float firstDelay, float period, std::function<void()> callback,
                                     bool unscaled = false);
    // Hands each frame's value from `from` to `to` to `onValue`.
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);
};

}  // namespace engine
