/*
 * Copies the manager's match value to the canvas scaler, through one static routine shared by the
 * component and outside callers.
 */
#include "ui/UIScaler.h"

#include "platform/engine/ui/CanvasScaler.h"
#include "ui/AspectRatioManager.h"

namespace Nilo {

void UIScaler::OnEnable() {
    Apply();
    // Disabling keeps the subscription, so enabling again must not add a second one.
    if (!changed_.IsActive()) changed_ = Changed.Subscribe([this] { Apply(); });
}

void UIScaler::Apply() {
    ApplyTo(*this, useDefaultSettings);
}

void UIScaler::ApplyTo(const engine::Component& onCanvas, bool useDefault) {
    auto manager = AspectRatioManager::Instance();
    auto* scaler = onCanvas.GetComponent<engine::CanvasScaler>();
    if (manager && scaler) scaler->SetMatchWidthOrHeight(manager->GetCanvasScalerSize(useDefault));
}

}  // namespace Nilo
