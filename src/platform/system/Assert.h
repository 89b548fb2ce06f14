#pragma once

#include <string_view>

namespace engine::detail {
[[noreturn]] void AssertionFailed(const char* condition, std::string_view message, const char* file,
                                  int line);
}  // namespace engine::detail

// Checks our own promises at the engine's entry points: a broken one is a fault in our code (the
// engine used from a worker thread, a call out of order), so in checked builds (the tests and the
// sanitizer build; TAMBREL_CHECKS) it logs and stops the program where the fault is. Unchecked
// builds compile it out. Outside input (files, saves, service answers) is never checked with
// this: it gets a log line and a safe fallback.
#if defined(TAMBREL_CHECKS) && TAMBREL_CHECKS
#define TAMBREL_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)    \
                 : ::engine::detail::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define TAMBREL_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
