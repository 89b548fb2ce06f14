/*
 * Logs one analytics event per call, named by prefix: "shop" becomes "screen_shop".
 */
#include "ui/ScreenAnalytics.h"

#include <string>

#include "services/Analytics.h"

namespace Nilo::ScreenAnalytics {

void LogScreen(std::string_view screenName) {
    Services::Analytics::Analytics::LogEvent("screen_" + std::string(screenName));
}

}  // namespace Nilo::ScreenAnalytics
