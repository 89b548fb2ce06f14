/*
 * Turns pointer events into scale tweens and passes each event on to the parent's chain. A press
 * shrinks the button; real movement sets `isDragging` and switches the button off; the end of the
 * drag switches it on again. Press, release and disable all go through the one tween handle, so
 * only the latest scale change runs.
 */
#include "ui/ButtonVisuals.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;

void ButtonVisuals::Awake() {
    button = GetComponent<Button>();
    buttonRect = GetComponent<RectTransform>();
    // The x alone decides: any custom scale with x above 0 is used whole, and the default of zeros
    // means the scale the object was made with.
    initialScale = customInitScale.x > 0 ? customInitScale : transform().localScale;
    if (button) button->onClick.AddListener(*this, [] {});
}

void ButtonVisuals::OnDisable() {
    // Hidden in the middle of a drag: the end-drag that would switch the button back never comes.
    if (isDragging) SetButtonOn(true);
    isDragging = false;
    // Killed before the scale is written, or a running tween would overwrite it.
    currentTweener.Kill();
    transform().localScale = initialScale;
}

void ButtonVisuals::SetButtonOn(bool on) {
    if (button) button->SetEnabled(on);
}

void ButtonVisuals::ScaleTo(Vec3 target) {
    currentTweener.Kill();
    currentTweener = DOScale(transform(), target, animationDuration).SetEase(Ease::OutSine).SetTarget(this);
}

void ButtonVisuals::OnPointerDown(PointerEventData& e) {
    isDragging = false;
    // An absolute scale, not a factor: with an initial scale of 1.2 the button still goes to 0.9,
    // not 1.08.
    ScaleTo(pressedScale);
    // Starts at the parent, since starting at this object would call this handler again.
    EventSystem::ExecuteHierarchy<IPointerDownHandler>(gameObject()->parent(),
                                                       [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void ButtonVisuals::OnDrag(PointerEventData& e) {
    // A drag event without movement does not count, so the press can still end as a click.
    if (e.delta.magnitude() > 0) {
        isDragging = true;
        SetButtonOn(false);
    }
    EventSystem::ExecuteHierarchy<IDragHandler>(gameObject()->parent(),
                                                [&](IDragHandler& h) { h.OnDrag(e); });
}

void ButtonVisuals::OnBeginDrag(PointerEventData& e) {
    EventSystem::ExecuteHierarchy<IBeginDragHandler>(gameObject()->parent(),
                                                     [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void ButtonVisuals::OnEndDrag(PointerEventData& e) {
    EventSystem::ExecuteHierarchy<IEndDragHandler>(gameObject()->parent(),
                                                   [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    SetButtonOn(true);
    isDragging = false;
}

void ButtonVisuals::OnPointerUp(PointerEventData& e) {
    // Still set only when the release comes before OnEndDrag, which clears it; the scale then
    // snaps back instead of easing.
    if (isDragging) {
        currentTweener.Kill();
        transform().localScale = initialScale;
    } else {
        ScaleTo(initialScale);
    }
    EventSystem::ExecuteHierarchy<IPointerUpHandler>(gameObject()->parent(),
                                                     [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
}
