/*
 * Captures the return addresses of the current thread and turns each into a line of text, using
 * the dynamic linker's symbols and the C++ demangler.
 */
#include "platform/system/CallStack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

// The limit includes this function's own frame and the skipped ones; deeper stacks lose their
// outermost calls.
constexpr int kMaxFrames = 48;

std::string Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && plain ? plain : name;
    // The demangler allocates its result with malloc, so it is freed here after the copy. On
    // failure it is null, which free accepts, and the raw name is returned.
    std::free(plain);
    return text;
}

}  // namespace

std::string CallStack(int skip) {
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    std::string text;
    // Frame 0 is CallStack itself, hence the 1.
    for (int i = 1 + skip; i < count; ++i) {
        Dl_info info{};
        char line[64];
        if (::dladdr(frames[i], &info) == 0 || !info.dli_fname) {
            std::snprintf(line, sizeof line, "%p", frames[i]);
            text += (text.empty() ? "" : "\n") + std::string(line);
            continue;
        }
        // Modules load at varying addresses, so the offset is what stays comparable: 0x5234 in
        // libgame.so loaded at 0x5000 gives "libgame.so+0x234".
        const auto offset =
            reinterpret_cast<std::uintptr_t>(frames[i]) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        std::snprintf(line, sizeof line, "+0x%zx", static_cast<std::size_t>(offset));
        std::string where = std::filesystem::path(info.dli_fname).filename().string() + line;
        if (info.dli_sname) where = Demangled(info.dli_sname) + " (" + where + ")";
        text += (text.empty() ? "" : "\n") + where;
    }
    return text;
}

}  // namespace engine
