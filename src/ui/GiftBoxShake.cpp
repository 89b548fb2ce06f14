/*
 * Remembers the box's resting pose, waits for the starting delay, then loops a sequence of hop,
 * wiggle, settle and rest. A requested stop takes effect at the end of a cycle; disabling or
 * destroying the object stops it at once, except while the game quits.
 */
#include "ui/GiftBoxShake.h"

#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;

void GiftBoxShake::Start() {
    if (!giftBoxImage) giftBoxImage = RectTransform::Of(gameObject());
    if (!giftBoxImage) return;
    // Taken before any tween runs, since each cycle ends by returning to exactly this pose.
    startPosition_ = giftBoxImage->transform().localPosition;
    startScale_ = giftBoxImage->transform().localScale;
    delay_ = DOVirtual::DelayedCall(
        startingDelay, [this] { Play(); }, true);
}

void GiftBoxShake::Play() {
    if (!giftBoxImage) return;
    Transform& box = giftBoxImage->transform();
    sequence_ = Tween::Sequence();
    sequence_
        .Append(DOLocalMoveY(box, startPosition_.y + riseAmount, riseAndScaleDuration).SetEase(Ease::OutSine))
        .Join(DOScale(box, scaleUpValue, riseAndScaleDuration).SetEase(Ease::OutSine));
    // Four tilts to alternating sides, to +10, -10, +10 and -10 degrees by default, taking 0.5
    // seconds together.
    for (float sign : {1.0f, -1.0f, 1.0f, -1.0f})
        sequence_.Append(DOLocalRotate(box, sign * rotationAngle, rotationDuration).SetEase(Ease::InOutSine));
    // Rotation, scale and position return together, then the rest follows. With the defaults a
    // cycle lasts 0.5 + 0.5 + 0.5 + 2.5 = 4 seconds.
    sequence_.Append(DOLocalRotate(box, 0, rotationDuration).SetEase(Ease::InOutSine))
        .Join(DOScale(box, startScale_, riseAndScaleDuration).SetEase(Ease::InSine))
        .Join(DOLocalMove(box, startPosition_, riseAndScaleDuration).SetEase(Ease::InSine))
        .AppendInterval(pauseDuration);
    sequence_.SetLoops(loopCount);
    // Comes after the rest, when the box is back in its starting pose, so stopping here leaves it
    // settled.
    sequence_.OnStepComplete([this] {
        if (stopAfterCycle_) Stop();
    });
}

void GiftBoxShake::Stop() {
    // Cancels a start that is still waiting, which would otherwise call Play after the stop.
    delay_.Kill();
    sequence_.Kill(false);
    if (giftBoxImage) DOKill(giftBoxImage->transform());
}

void GiftBoxShake::OnDisable() {
    if (!Nilo::ReferenceHolder::isQuitting) Stop();
}

void GiftBoxShake::OnDestroy() {
    if (!Nilo::ReferenceHolder::isQuitting) Stop();
}
