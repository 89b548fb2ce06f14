/*
 * Reads a whole file and accepts it when it parses as a JSON object, keeping an absent file apart
 * from a damaged one.
 */
#include "platform/services/StoredFile.h"

#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace engine::services {

StoredFile::JsonRead StoredFile::ReadObject(const std::filesystem::path& file, const std::string& what,
                                            nlohmann::ordered_json& out) {
    auto text = Files::ReadAll(file);
    if (!text) return JsonRead::Missing;
    auto parsed = Json::Parse(*text);
    // Valid JSON with another root, such as [1, 2], also counts as Corrupt, because callers go
    // through named members.
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error("The " + what + " file " + file.string() + " is not readable JSON; it is left as it is");
        return JsonRead::Corrupt;
    }
    out = std::move(parsed.value);
    return JsonRead::Read;
}

}  // namespace engine::services
