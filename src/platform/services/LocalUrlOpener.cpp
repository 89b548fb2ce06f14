/*
 * Checks the address, starts the opener program with it and leaves a background thread to wait for
 * that program. A true result means only that the program started, not that a page was shown.
 */
#include "platform/services/LocalUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/system/Log.h"

extern char** environ;

namespace engine::services {

bool LocalUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open an address that is not http, https or mailto: " + url.substr(0, 200));
        return false;
    }
    std::string program = program_;
    std::string argument = url;
    // The argument array needs writable strings, hence the local copies, and must end with a null
    // pointer.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value, not errno; the program is looked up on PATH.
    const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start " + program_ + " to open an address: " + std::strerror(error));
        return false;
    }
    // Reaped in the background: the opener may keep running while it hands over to a browser.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine::services
