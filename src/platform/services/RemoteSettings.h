#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine::services {

// One fetched set of remote settings (key -> JSON value) with typed reads. A read gives its
// default when the key is absent or holds a value of another type; the latter is logged, as it
// means the remote side is set up wrong.
class RemoteSettings {
public:
    RemoteSettings() = default;
    // A `values` that is not an object gives an empty set, with an error line.
    explicit RemoteSettings(nlohmann::ordered_json values);

    bool Has(const std::string& key) const { return values_.contains(key); }
    int GetInt(const std::string& key, int fallback) const;
    double GetDouble(const std::string& key, double fallback) const;
    bool GetBool(const std::string& key, bool fallback) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    // JSON text: a text value as it stands, an object or array written out compactly.
    std::string GetJson(const std::string& key, const std::string& fallback) const;

    const nlohmann::ordered_json& values() const { return values_; }

private:
    const nlohmann::ordered_json* Find(const std::string& key) const;
    void WrongType(const std::string& key, const char* wanted) const;

    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace engine::services
