/*
 * Claims a new folder named from a prefix, the process id and a counter, and deletes it with the
 * object.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

namespace testing_support {

TempDir::TempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // This is false for a folder that already exists, so a name left by an earlier process is
        // passed over for the next number.
        if (std::filesystem::create_directories(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
