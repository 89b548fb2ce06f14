/*
 * Builds tweens that drive callbacks. The two delayed kinds set up a CallTween and hand it to the
 * current manager, while Float runs an ordinary Tween::To over a number of its own.
 */
#include "platform/engine/tween/DOVirtual.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Time.h"
#include "platform/engine/tween/CallTween.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenManager.h"

namespace engine {

TweenHandle DOVirtual::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    auto& manager = TweenManager::Current();
    auto call = std::make_unique<CallTween>(manager, std::move(callback), false);
    // The wait is the tween's duration, not its delay, because CallTween calls when a loop ends.
    // Negative waits become 0.
    call->duration = std::max(0.0f, seconds);
    call->ease = Ease::Linear;
    call->firstFrame = Time::frameCount() + 1;
    return manager.Add(std::move(call)).SetUpdate(unscaled);
}

TweenHandle DOVirtual::RepeatingCall(float firstDelay, float period, std::function<void()> callback,
                                     bool unscaled) {
    auto& manager = TweenManager::Current();
    // With a period, the first call comes as the delay ends and each loop's end brings the next;
    // with none, each frame is a loop of its own.
    const bool everyFrame = period <= 0;
    // A first delay of 1 and a period of 2 call at 1, 3, 5 and so on. Without a period the start
    // call is off.
    auto call = std::make_unique<CallTween>(manager, std::move(callback), !everyFrame);
    call->delay = std::max(0.0f, firstDelay);
    call->duration = everyFrame ? 0.0f : period;
    call->loops = -1;
    call->ease = Ease::Linear;
    call->firstFrame = Time::frameCount() + 1;
    return manager.Add(std::move(call)).SetUpdate(unscaled);
}

TweenHandle DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Shared by the getter and the setter, so the number lives as long as either does.
    auto value = std::make_shared<float>(from);
    return Tween::To([value] { return *value; },
                     [value, onValue = std::move(onValue)](const float& v) {
                         *value = v;
                         if (onValue) onValue(v);
                     },
                     to, duration);
}

}  // namespace engine
