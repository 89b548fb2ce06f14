#pragma once

#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"

namespace Services::Analytics {

// Reports a screen view with authored properties each time its object is shown.
class AnalyticsScreenView : public engine::Component {
public:
    struct AnalyticsParameter {
        std::string key;
        std::string value;
    };

    Nilo::Enums::AnalyticType type = Nilo::Enums::AnalyticType::screen;
    std::string analyticsName;
    std::vector<AnalyticsParameter> parameters;

protected:
    void OnEnable() override;
};

}  // namespace Services::Analytics
