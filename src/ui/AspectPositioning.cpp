/*
 * Looks the position up once, in Awake; a missing rect or table entry changes nothing.
 */
#include "ui/AspectPositioning.h"

#include "platform/engine/ui/RectTransform.h"

void AspectPositioning::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Vec2* at = For(Nilo::ExtensionMethods::GetMainCameraAspect());
    if (rect && at) rect->SetAnchoredPosition(*at);
}
