/*
 * Overrides the anchored position axis by axis, and does nothing without both a SafeArea and a
 * rect transform.
 */
#include "ui/UISafeAreaPositioning.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/SafeArea.h"

void UISafeAreaPositioning::Start() {
    auto* panel = GetComponentInParent<SafeArea>();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!panel || !rect) return;
    // An axis that fails its test keeps this value.
    engine::Vec2 at = rect->anchoredPosition();
    if (panel->SafeAreaAppliedX() && newXActive) at.x = newX;
    if (panel->SafeAreaAppliedY() && newYActive) at.y = newY;
    rect->SetAnchoredPosition(at);
}
