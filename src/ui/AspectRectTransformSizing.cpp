/*
 * Sets the size again on each enable, so a changed aspect is picked up then.
 */
#include "ui/AspectRectTransformSizing.h"

#include "platform/engine/ui/RectTransform.h"

void AspectRectTransformSizing::OnEnable() {
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Vec2* size = For(Nilo::ExtensionMethods::GetMainCameraAspect());
    if (rect && size) rect->SetSizeDelta(*size);
}
