#include "platform/system/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/Log.h"

namespace engine::detail {

void AssertionFailed(const char* condition, std::string_view message, const char* file, int line) {
    const std::string text =
        std::string(file) + ":" + std::to_string(line) + ": " + std::string(message) + " (" + condition + ")";
    Log::Error(text);
    // Also straight to the console: a quieted log must not hide why the program stopped.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

}  // namespace engine::detail
