/*
 * Awake records the starting parent, position and scale; each enable restores them and starts the
 * pause, after which Fly moves the object under the target. Without a rect transform nothing is
 * recorded, and the later steps do nothing.
 */
#include "ui/CompletePositions.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;

void CompletePositions::Awake() {
    rectTransform = RectTransform::Of(gameObject());
    if (!rectTransform) return;
    Vec2 p = rectTransform->anchoredPosition();
    startPos = {p.x, p.y, 0};
    startScale = transform().localScale;
    startParent_ = gameObject()->parent();
}

void CompletePositions::OnEnable() {
    if (!rectTransform) return;
    // A second play starts where the first one did, under the parent it started under.
    if (startParent_ && gameObject()->parent() != startParent_.get())
        gameObject()->SetParent(startParent_.get(), false);
    // Set after the parent is restored, because an anchored position is relative to the parent.
    rectTransform->SetAnchoredPosition({startPos.x, startPos.y});
    transform().localScale = startScale;
    wait_ = DOVirtual::DelayedCall(
        delay, [this] { Fly(); }, true);
}

void CompletePositions::OnDisable() {
    // The delayed call captures a raw `this`, so it must not outlast the enabled time.
    wait_.Kill();
}

void CompletePositions::Fly() {
    if (!target || !rectTransform) return;
    // The flag keeps the place on screen, so the glide starts where the object is seen; zero is
    // then the target's anchor point.
    gameObject()->SetParent(target->gameObject(), true);
    DOAnchorPos(*rectTransform, {0, 0}, 1).SetTarget(rectTransform);
    DOScale(transform(), target->transform().localScale, 1);
}
