/*
 * Builds a single tween sequence in Start, so it plays once in the object's life and enabling it
 * again does not replay it.
 */
#include "ui/ScaleAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"

using namespace engine;

void ScaleAnimation::Start() {
    Transform& t = transform();
    t.localScale = startScale;
    Ref<GameObject> self(gameObject());
    // With the defaults the scale peaks at 1.2, each half of the pulse takes 0.75 seconds and the
    // whole lasts 3.5.
    Tween::Sequence()
        .Append(DOScale(t, endScale, scaleInDuration).SetEase(Ease::OutBack))
        .Append(DOScale(t, endScale * bounceScaleMultiplier, attentionDuration / 2).SetEase(Ease::InOutQuad))
        .Append(DOScale(t, endScale, attentionDuration / 2).SetEase(Ease::InOutQuad))
        .Append(DOScale(t, startScale, scaleOutDuration).SetEase(Ease::InBack))
        .AppendCallback([self] {
            // The object may be gone by then.
            if (self) self->SetActive(false);
        })
        .SetTarget(Ref<Component>(this));
}
