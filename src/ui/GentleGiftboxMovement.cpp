/*
 * Builds one endless sequence in Start that moves the rectangle up and down while its scale grows
 * and shrinks. Each step is relative, so the box keeps the position and scale it was placed with
 * as its base. OnDisable kills the sequence.
 */
#include "ui/GentleGiftboxMovement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;

void GentleGiftboxMovement::Start() {
    auto* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    Transform& t = transform();
    // Relative scale steps, each from where the last one ended.
    auto grow = [&t](float by, float seconds) {
        return Tween::To(
                   Ref<RectTransform>(RectTransform::Of(t.gameObject())),
                   [](RectTransform& r) { return r.transform().localScale.x; },
                   [](RectTransform& r, const float& s) {
                       // Writes the x value to y as well, so the box scales evenly in the plane; z
                       // is kept.
                       r.transform().localScale = {s, s, r.transform().localScale.z};
                   },
                   by, seconds)
            .SetRelative(true);
    };
    animationSequence = Tween::Sequence();
    // Each Join starts with the Append before it. At the default of 1 second the box rises for 1
    // second and swells during the first half, then sinks and shrinks in the same way: 2 seconds a
    // pass.
    animationSequence
        .Append(DOAnchorPosY(*rect, riseAmount, movementDuration).SetRelative(true).SetEase(Ease::InOutSine))
        .Join(grow(0.05f, movementDuration / 2).SetEase(Ease::InOutSine))
        .Append(DOAnchorPosY(*rect, -riseAmount, movementDuration).SetRelative(true).SetEase(Ease::InOutSine))
        .Join(grow(-0.05f, movementDuration / 2).SetEase(Ease::InOutSine));
    animationSequence.SetLoops(-1, LoopType::Yoyo);
}
