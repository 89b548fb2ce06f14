#pragma once

#include <string>

#include "app/Enums.h"
#include "platform/engine/Component.h"

namespace Services::Analytics {

// Reports a screen view when its object is shown, or a tap of its object's button, without code.
class AnalyticObjectView : public engine::Component {
public:
    Nilo::Enums::AnalyticType type = Nilo::Enums::AnalyticType::screen;
    std::string analyticsName;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Services::Analytics
