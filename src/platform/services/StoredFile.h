#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::services {

// Whole-file reads and atomic writes for the local service doors.
class StoredFile {
public:
    // The file's text, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Writes through a temporary file in the same folder, flushed, then renamed over the target,
    // so a reader sees the old text or the new one, never a part. Makes the folder when missing.
    // False (with an error line) when the write failed.
    static bool WriteAtomic(const std::filesystem::path& file, const std::string& text);

    enum class JsonRead { Missing, Read, Corrupt };
    // Reads a JSON object. A file that is not a JSON object is reported with an error line naming
    // `what` and gives Corrupt; `out` is then left alone.
    static JsonRead ReadObject(const std::filesystem::path& file, const std::string& what,
                               nlohmann::ordered_json& out);
    static bool WriteObject(const std::filesystem::path& file, const nlohmann::ordered_json& object) {
        return WriteAtomic(file, object.dump());
    }
};

}  // namespace engine::services
