#include "ui/HighlightOpacity.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "player/PlayerLocalProfile.h"

namespace Nilo {

void OpacityController::SetOpacity(float opacity) {
    const float rounded = std::round(std::clamp(opacity, 0.0f, 1.0f) * 100.0f) / 100.0f;
    if (App::m_PlayerLocalProfile) App::m_PlayerLocalProfile->_WordSearchOpacity = rounded;
    OnOpacityChanged.Raise(rounded);
}

void HighlightOpacity::Awake() {
    _Img = gameObject()->GetComponent<engine::Image>();
}

void HighlightOpacity::OnEnable() {
    changed_ = OpacityController::OnOpacityChanged.Subscribe(
        [this](float opacity) { HandleOpacityChange(opacity); });
}

void HighlightOpacity::OnDisable() {
    changed_.Reset();
}

void HighlightOpacity::HandleOpacityChange(float newOpacity) {
    if (_Img) _Img->SetColor(_Img->color().WithAlpha(newOpacity));
}

}  // namespace Nilo
