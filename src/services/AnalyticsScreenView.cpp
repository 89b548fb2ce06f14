/*
 * Builds a property map from the component's parameters and logs it as a screen event at each
 * enable, provided the type is screen and a name is set.
 */
#include "services/AnalyticsScreenView.h"

#include "platform/engine/GameObject.h"
#include "platform/system/Log.h"
#include "services/Analytics.h"

namespace Services::Analytics {

void AnalyticsScreenView::OnEnable() {
    if (type != Nilo::Enums::AnalyticType::screen) return;
    if (analyticsName.empty()) {
        engine::Log::Warning(gameObject()->name + " Analytics name is null");
        return;
    }
    engine::JsonValue properties = engine::JsonValue::object();
    // If a key is listed twice, the later entry wins.
    for (const auto& parameter : parameters) properties[parameter.key] = parameter.value;
    Analytics::LogEventWithParams("screen_" + analyticsName, std::move(properties));
}

}  // namespace Services::Analytics
