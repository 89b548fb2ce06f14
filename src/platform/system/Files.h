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
    // reason is logged and the result is false. A missing folder is made first.
    // With flushFolder false the folder is left for the caller to flush (FlushFolder), once after
    // several files of one folder; until then a power cut may bring back the old files.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            bool flushFolder = true);
    // Flushes the folder's entries (new names, renames) to disk. False (logged) when it could not.
    static bool FlushFolder(const std::filesystem::path& folder);

    // A name beside `path` that no file has yet: <path>.<label>-<UTC stamp>[-n]. Unreadable
    // records are kept under such names, never overwritten.
    static std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view label);
    // Renames the file to its aside name; returns that name, or nullopt (logged) when it failed.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                                          std::string_view label);

    // Removes from folder (not below it) the temporary files WriteAtomic names
    // (<name>.tmp-<process>-<n>) whose process is no longer running: what a crash in the middle of
    // a write leaves. Returns how many went.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& folder);
    // The process id in a temporary name of WriteAtomic's, or nothing for any other name.
    static std::optional<long> TemporaryOwner(std::string_view fileName);

    // For tests: the next writes stop after this many bytes and fail as a full disk would.
    // nullopt turns it off.
    static void SetWriteFailureAfterBytes(std::optional<std::size_t> bytes);
};

}  // namespace engine
