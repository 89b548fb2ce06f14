/*
 * Sends analytics events for an object by its type: a button type hooks the click once in Awake, a
 * screen type logs at each OnEnable.
 */
#include "services/AnalyticObjectView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/system/Log.h"
#include "services/Analytics.h"

namespace Services::Analytics {

void AnalyticObjectView::Awake() {
    if (type != Nilo::Enums::AnalyticType::button) return;
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(*this, [this] {
            // The name is read at the tap, not in Awake, so a later change counts; an empty one
            // sends nothing.
            if (!analyticsName.empty()) Analytics::LogEvent(analyticsName);
        });
}

void AnalyticObjectView::OnEnable() {
    if (type != Nilo::Enums::AnalyticType::screen) return;
    if (analyticsName.empty()) {
        engine::Log::Warning(gameObject()->name + " Analytics name is null");
        return;
    }
    Analytics::LogEvent("screen_" + analyticsName);
}

}  // namespace Services::Analytics
