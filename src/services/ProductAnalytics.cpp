#include "services/ProductAnalytics.h"

#include "platform/services/Services.h"

namespace Services::Analytics {

std::string ProductAnalytics::AppID() {
    return engine::services::Services::settings().Get("analytics_api_key");
}

}  // namespace Services::Analytics
