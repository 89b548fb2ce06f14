/*
 * Looks the key up in the service settings on every call and keeps no copy here.
 */
#include "services/ProductAnalytics.h"

#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"

namespace Services::Analytics {

std::string ProductAnalytics::AppID() {
    return engine::services::ServiceDoors::settings().Get("analytics_api_key");
}

}  // namespace Services::Analytics
