#include "platform/services/StoredFile.h"

#include "platform/system/Log.h"

namespace engine::services {

StoredFile::JsonRead StoredFile::ReadObject(const std::filesystem::path& file, const std::string& what,
                                            nlohmann::ordered_json& out) {
    auto text = Files::ReadAll(file);
    if (!text) return JsonRead::Missing;
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("The " + what + " file " + file.string() + " is not readable JSON; it is left as it is");
        return JsonRead::Corrupt;
    }
    out = std::move(parsed);
    return JsonRead::Read;
}

}  // namespace engine::services
