/*
 * Moves one property of a game object from a start to an end value over time. The static makers
 * find or add the component for a property and fill in its values; nothing moves until Play is
 * called. Update then turns elapsed time into a fraction, Eased bends it and Apply writes the
 * result to the target. An animation that does not loop destroys itself at the end, so a pointer
 * to it should not be kept past that moment.
 */
#include "wordgames/wordconnect/UIAnimation.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace WordConnect {

using namespace engine;

// Reuses the component of the same type, so two animations do not compete for one property. A
// reused one keeps its style, delay and loop settings until the caller changes them.
UIAnimation* UIAnimation::Get(GameObject& target, Type type) {
    for (UIAnimation* animation : target.GetComponents<UIAnimation>())
        if (animation->type == type) return animation;
    UIAnimation* animation = target.AddComponent<UIAnimation>();
    animation->type = type;
    return animation;
}

UIAnimation* UIAnimation::Float(GameObject& target, Type type, float from, float to, float duration) {
    UIAnimation* animation = Get(target, type);
    animation->fromValue = from;
    animation->toValue = to;
    animation->duration = duration;
    return animation;
}

// Without a start value the animation begins where the property stands now, so a move that was
// interrupted goes on without a jump. Get comes first because Current needs the component; the Get
// inside Float then finds the same one.
UIAnimation* UIAnimation::PositionX(GameObject& target, float to, float duration) {
    UIAnimation* a = Get(target, Type::PositionX);
    return Float(target, Type::PositionX, a->Current(), to, duration);
}
UIAnimation* UIAnimation::PositionX(GameObject& target, float from, float to, float duration) {
    return Float(target, Type::PositionX, from, to, duration);
}
UIAnimation* UIAnimation::PositionY(GameObject& target, float to, float duration) {
    UIAnimation* a = Get(target, Type::PositionY);
    return Float(target, Type::PositionY, a->Current(), to, duration);
}
UIAnimation* UIAnimation::PositionY(GameObject& target, float from, float to, float duration) {
    return Float(target, Type::PositionY, from, to, duration);
}
UIAnimation* UIAnimation::ScaleX(GameObject& target, float to, float duration) {
    UIAnimation* a = Get(target, Type::ScaleX);
    return Float(target, Type::ScaleX, a->Current(), to, duration);
}
UIAnimation* UIAnimation::ScaleX(GameObject& target, float from, float to, float duration) {
    return Float(target, Type::ScaleX, from, to, duration);
}
UIAnimation* UIAnimation::ScaleY(GameObject& target, float to, float duration) {
    UIAnimation* a = Get(target, Type::ScaleY);
    return Float(target, Type::ScaleY, a->Current(), to, duration);
}
UIAnimation* UIAnimation::ScaleY(GameObject& target, float from, float to, float duration) {
    return Float(target, Type::ScaleY, from, to, duration);
}
UIAnimation* UIAnimation::Alpha(GameObject& target, float to, float duration) {
    UIAnimation* a = Get(target, Type::Alpha);
    return Float(target, Type::Alpha, a->Current(), to, duration);
}
UIAnimation* UIAnimation::Alpha(GameObject& target, float from, float to, float duration) {
    return Float(target, Type::Alpha, from, to, duration);
}

// Uses its own pair of colours; fromValue and toValue play no part in the result.
UIAnimation* UIAnimation::Color(Graphic& graphic, engine::Color from, engine::Color to, float duration) {
    UIAnimation* animation = Get(*graphic.gameObject(), Type::Color);
    animation->fromColor = from;
    animation->toColor = to;
    animation->duration = duration;
    return animation;
}

void UIAnimation::DestroyAllAnimations(GameObject& target) {
    for (UIAnimation* animation : target.GetComponents<UIAnimation>()) {
        // Stopped before it is destroyed, so an Update that still reaches it changes nothing. The
        // property stays at its last value and does not jump to the end.
        animation->playing_ = false;
        Destroy(animation);
    }
}

// Also restarts an animation that is already running, delay included.
void UIAnimation::Play() {
    playing_ = true;
    elapsed_ = 0;
    forward_ = true;
    // The start value shows at once, also during the start delay.
    Apply(Eased(0));
}

// Maps 0 to 0 and 1 to 1 for the built-in styles. At t = 0.5, Linear gives 0.5, EaseIn 0.125 and
// EaseOut 0.875.
float UIAnimation::Eased(float t) const {
    switch (style) {
        case Style::Linear:
            return t;
        case Style::EaseIn:
            return t * t * t;
        case Style::EaseOut:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Style::Custom:
            // The curve's value is not clamped, so one that leaves the range 0 to 1 carries the
            // property past its end values.
            return animationCurve.Evaluate(t);
    }
    return t;
}

// Reads the property that Apply writes, so its result can serve as a start value. Position and
// size give 0 on an object without a RectTransform.
float UIAnimation::Current() const {
    auto* rect = RectTransform::Of(gameObject());
    switch (type) {
        case Type::PositionX:
            return rect ? rect->anchoredPosition().x : 0;
        case Type::PositionY:
            return rect ? rect->anchoredPosition().y : 0;
        case Type::ScaleX:
            return transform().localScale.x;
        case Type::ScaleY:
            return transform().localScale.y;
        case Type::RotationZ:
            return transform().localEulerZ;
        case Type::Width:
            return rect ? rect->sizeDelta().x : 0;
        case Type::Height:
            return rect ? rect->sizeDelta().y : 0;
        case Type::Alpha:
            // A group is preferred to a graphic, in the same order as in Apply; otherwise a fade
            // could start from one alpha and write to the other.
            if (auto* group = GetComponent<CanvasGroup>()) return group->alpha();
            if (auto* graphic = GetComponent<Graphic>()) return graphic->alpha();
            return 1;
        case Type::Color:
            // A colour does not fit in one float, and Color takes its start from the caller.
            return 0;
    }
    return 0;
}

// Plain interpolation: from 20 to 120 with eased 0.5 gives 70.
void UIAnimation::Apply(float eased) {
    const float value = fromValue + (toValue - fromValue) * eased;
    auto* rect = RectTransform::Of(gameObject());
    switch (type) {
        case Type::PositionX:
            // The other axis is read back and kept, so a PositionX and a PositionY animation can
            // run on one object together.
            if (rect) rect->SetAnchoredPosition({value, rect->anchoredPosition().y});
            break;
        case Type::PositionY:
            if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, value});
            break;
        case Type::ScaleX:
            transform().localScale.x = value;
            break;
        case Type::ScaleY:
            transform().localScale.y = value;
            break;
        case Type::RotationZ:
            transform().localEulerZ = value;
            break;
        case Type::Width:
            if (rect) rect->SetSizeDelta({value, rect->sizeDelta().y});
            break;
        case Type::Height:
            if (rect) rect->SetSizeDelta({rect->sizeDelta().x, value});
            break;
        case Type::Alpha:
            if (auto* group = GetComponent<CanvasGroup>())
                group->SetAlpha(value);
            else if (auto* graphic = GetComponent<Graphic>())
                graphic->SetAlpha(value);
            break;
        case Type::Color:
            if (auto* graphic = GetComponent<Graphic>()) {
                graphic->SetColor({fromColor.r + (toColor.r - fromColor.r) * eased,
                                   fromColor.g + (toColor.g - fromColor.g) * eased,
                                   fromColor.b + (toColor.b - fromColor.b) * eased,
                                   fromColor.a + (toColor.a - fromColor.a) * eased});
            }
            break;
    }
}

void UIAnimation::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    const float running = elapsed_ - startDelay;
    // Still in the delay; the start value applied by Play remains in place.
    if (running < 0) return;
    // Capped at 1, so the last step lands on the end even when a frame overshoots. With a delay of
    // 0.1, a duration of 0.4 and 0.3 elapsed, t is 0.5. A duration of zero or less finishes at
    // once and avoids the division.
    const float t = duration <= 0 ? 1.0f : std::min(running, duration) / duration;
    // The way back runs the same curve in reverse: EaseIn at t = 0.25 uses 0.75 and gives about
    // 0.42.
    Apply(Eased(forward_ ? t : 1 - t));
    if (t < 1) return;
    switch (loopType) {
        case LoopType::None:
            playing_ = false;
            Destroy(this);
            break;
        case LoopType::Repeat:
            // Back to the end of the delay and not to 0, so the delay is waited out only before
            // the first round.
            elapsed_ = startDelay;
            break;
        case LoopType::Reverse:
            elapsed_ = startDelay;
            // The next round starts from the end just reached, so the value swings to and fro
            // without a jump.
            forward_ = !forward_;
            break;
    }
}

}  // namespace WordConnect
