#pragma once

#include <string_view>

namespace Services::Analytics {

// The hook for the push service's user tags. No push service is wired in, so a tag goes nowhere.
class PushTagEvents {
public:
    static void LogEvent(std::string_view, int) {}
};

}  // namespace Services::Analytics
