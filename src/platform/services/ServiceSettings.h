#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine::services {

// Keys, tokens and ids of the outside services ("ad_sdk_key", "analytics_api_key", ...). They are
// settings, never constants in code: read from a JSON file of name -> text, and overridden by the
// environment (TAMBREL_ + the name in upper case, e.g. TAMBREL_AD_SDK_KEY). Values are secrets
// or close to it: nothing here writes one to the log.
class ServiceSettings {
public:
    ServiceSettings() = default;

    // A missing file gives no values; a broken one gives an error line (naming the file only).
    static ServiceSettings Load(const std::filesystem::path& file);

    // The environment's value, else the file's, else empty text.
    std::string Get(std::string_view name) const;
    void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

    static std::string EnvironmentName(std::string_view name);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine::services
