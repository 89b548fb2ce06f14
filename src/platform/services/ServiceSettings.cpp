/*
 * Loads named text values from a JSON file and answers lookups from the environment first, then
 * from those values.
 */
#include "platform/services/ServiceSettings.h"

#include <cctype>
#include <cstdlib>

#include "platform/services/StoredFile.h"
#include "platform/system/Log.h"

namespace engine::services {

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings settings;
    nlohmann::ordered_json object;
    if (StoredFile::ReadObject(file, "service settings", object) != StoredFile::JsonRead::Read)
        return settings;
    // A value of another type, such as the number 5, is skipped with a warning that gives its name
    // and not its content; the other entries still load.
    for (auto& [name, value] : object.items()) {
        if (value.is_string())
            settings.values_[name] = value.get<std::string>();
        else
            Log::Warning("Service setting " + name + " in " + file.string() + " is not text; ignored");
    }
    return settings;
}

std::string ServiceSettings::Get(std::string_view name) const {
    // The environment is read at each lookup. A variable set to nothing counts as unset, so it
    // cannot blank a value from the file.
    if (const char* env = std::getenv(EnvironmentName(name).c_str()); env && *env) return env;
    if (auto it = values_.find(name); it != values_.end()) return it->second;
    return {};
}

// Characters other than letters and digits become underscores: "ad-sdk.key" gives
// TAMBREL_AD_SDK_KEY, the same variable as "ad_sdk_key".
std::string ServiceSettings::EnvironmentName(std::string_view name) {
    std::string env = "TAMBREL_";
    for (unsigned char c : name) env += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    return env;
}

}  // namespace engine::services
