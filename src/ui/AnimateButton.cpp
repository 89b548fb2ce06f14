/*
 * Runs an endless yoyo scale tween between enable and disable, with Awake's stored scale as its
 * base.
 */
#include "ui/AnimateButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/RectTransform.h"

engine::Transform& AnimateButton::Target() const {
    return animateTarget ? animateTarget->transform() : transform();
}

void AnimateButton::Awake() {
    originalScale = Target().localScale;
}

void AnimateButton::OnEnable() {
    // Clears any earlier tween first, so two never drive the same scale.
    engine::DOKill(Target());
    engine::DOScale(Target(), originalScale * pulseScale, pulseDuration)
        .SetEase(pulseEase)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void AnimateButton::OnDisable() {
    // Stopping mid-pulse would otherwise leave the target partly enlarged.
    Target().localScale = originalScale;
    engine::DOKill(Target());
}
