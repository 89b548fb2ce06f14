#pragma once

#include <string_view>

namespace Nilo::ScreenAnalytics {

// The "screen_" + name event of a popup or screen the player now sees.
void LogScreen(std::string_view screenName);

}  // namespace Nilo::ScreenAnalytics
