#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/StaticResets.h"

namespace engine {

// The crash reporter's local side: breadcrumb lines and custom keys that go out with a crash
// report. Lines also go to the game log. Thread-safe.
class CrashLog {
public:
    // The reporter only sends the recent past; older lines are dropped first.
    static constexpr std::size_t MaxLines = 500;

    static void Log(std::string_view text);
    static void SetCustomKey(std::string_view key, std::string_view value);

    static std::vector<std::string> Lines();
    static std::map<std::string, std::string> Keys();
    static void Reset();
    TAMBREL_STATICS_RESET(Reset);
};

}  // namespace engine
