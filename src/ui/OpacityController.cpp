#include "ui/OpacityController.h"

#include <charconv>
#include <cmath>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerLocalProfile.h"

namespace Nilo {

float OpacityController::Rounded(float opacity) {
    // The default rounding mode rounds halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(opacity) * 100.0) / 100.0);
}

std::string OpacityController::PercentText(float rounded) {
    char digits[32];
    const float percent = rounded * 100.0f;
    auto end = std::to_chars(digits, digits + sizeof digits, percent).ptr;
    return std::string(digits, end) + "%";
}

void OpacityController::Awake() {
    if (_Slider) _Slider->onValueChanged.AddListener(*this, [this](float value) { OpacityChange(value); });
}

void OpacityController::OnEnable() {
    if (!_Slider) return;
    if (App::m_PlayerLocalProfile)
        _Slider->SetValueWithoutNotify(App::m_PlayerLocalProfile->_WordSearchOpacity);
    OpacityChange(_Slider->value());
}

void OpacityController::OpacityChange(float opacity) {
    const float rounded = Rounded(opacity);
    if (App::m_PlayerLocalProfile) App::m_PlayerLocalProfile->_WordSearchOpacity = rounded;
    if (_Percent) _Percent->SetText(PercentText(rounded));
    OnOpacityChanged.Raise(rounded);
}

}  // namespace Nilo
