#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/system/Files.h"

namespace engine::services {

// JSON files of the local service doors, over the system layer's whole-file reads and atomic writes.
class StoredFile {
public:
    enum class JsonRead { Missing, Read, Corrupt };
    // Reads a JSON object. A file that is not a JSON object is reported with an error line naming
    // `what` and gives Corrupt; `out` is then left alone.
    static JsonRead ReadObject(const std::filesystem::path& file, const std::string& what,
                               nlohmann::ordered_json& out);
    static bool WriteObject(const std::filesystem::path& file, const nlohmann::ordered_json& object) {
        return Files::WriteAtomic(file, object.dump());
    }
};

}  // namespace engine::services
