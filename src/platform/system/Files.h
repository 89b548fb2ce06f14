#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The whole file, or nullopt when it is missing (quietly) or unreadable (logged).
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);

    // Writes a temporary file beside the target, flushes it to disk, renames it over the target
    // and flushes the folder: after a crash or power cut the target is either the old file or the
    // new one, never a mix. On failure the old file is untouched, the temporary is removed, the
    // reason is logged and the result is false.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    // For tests: the next writes stop after this many bytes and fail as a full disk would.
    // nullopt turns it off.
    static void SetWriteFailureAfterBytes(std::optional<std::size_t> bytes);
};

}  // namespace engine
