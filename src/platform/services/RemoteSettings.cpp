/*
 * Keeps one JSON object of settings and reads it by type. Each getter looks the key up through
 * Find, returns the fallback silently when it is absent, and otherwise either converts the value
 * or logs a warning and returns the fallback. Reads change nothing, so a wrong value is warned
 * about on every read.
 */
#include "platform/services/RemoteSettings.h"

#include <cmath>
#include <limits>

#include "platform/system/Log.h"

namespace engine::services {

// Null counts as no settings and is accepted silently; other non-objects are logged. Either way
// the set stays an empty object, which the lookups rely on.
RemoteSettings::RemoteSettings(nlohmann::ordered_json values) {
    if (values.is_object())
        values_ = std::move(values);
    else if (!values.is_null())
        Log::Error("Remote settings are not a key/value object; built-in defaults stay in force");
}

// The pointer leads into the stored object, so it must not outlive it. A key holding JSON null is
// found, and the typed getters then treat it as a wrong type.
const nlohmann::ordered_json* RemoteSettings::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void RemoteSettings::WrongType(const std::string& key, const char* wanted) const {
    Log::Warning("Remote setting " + key + " is not " + wanted + "; the default is used");
}

int RemoteSettings::GetInt(const std::string& key, int fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    if (v->is_number()) {
        // Compared as a double so that the range is checked before any narrowing: 2147483648 is
        // refused here instead of wrapping.
        const double d = v->get<double>();
        // 5.0 is an integer; 5.5 and anything past int's range are not.
        if (d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return v->is_number_float() ? static_cast<int>(d) : v->get<int>();
    }
    WrongType(key, "an integer");
    return fallback;
}

double RemoteSettings::GetDouble(const std::string& key, double fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    // Whole numbers are accepted too: 3 reads as 3.0.
    if (v->is_number()) return v->get<double>();
    WrongType(key, "a number");
    return fallback;
}

bool RemoteSettings::GetBool(const std::string& key, bool fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    WrongType(key, "a boolean");
    return fallback;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    WrongType(key, "text");
    return fallback;
}

std::string RemoteSettings::GetJson(const std::string& key, const std::string& fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    // Text is passed on without being parsed, so the caller must be ready for text that is not
    // valid JSON.
    if (v->is_string()) return v->get<std::string>();
    if (v->is_object() || v->is_array()) return v->dump();
    WrongType(key, "JSON text");
    return fallback;
}

}  // namespace engine::services
