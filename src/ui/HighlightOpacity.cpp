#include "ui/HighlightOpacity.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "ui/OpacityController.h"

namespace Nilo {

void HighlightOpacity::Awake() {
    _Img = GetComponent<engine::Image>();
}

void HighlightOpacity::OnEnable() {
    changed_ = OpacityController::OnOpacityChanged.Subscribe(
        [this](float opacity) { HandleOpacityChange(opacity); });
}

void HighlightOpacity::OnDisable() {
    changed_.Reset();
}

void HighlightOpacity::HandleOpacityChange(float newOpacity) {
    if (!_Img) return;
    engine::Color color = _Img->color();
    color.a = newOpacity;
    _Img->SetColor(color);
}

}  // namespace Nilo
