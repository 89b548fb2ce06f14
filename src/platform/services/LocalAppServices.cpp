/*
 * Turns each call into a JSON object tagged with the call's name and hands it to log_, with
 * LogEvent alone depending on collecting_.
 */
#include "platform/services/LocalAppServices.h"

namespace engine::services {

void LocalAppServices::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_ = enabled;
    log_.Append({{"call", "SetAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void LocalAppServices::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    // Events sent before collection is switched on are dropped, not kept for later.
    if (collecting_) log_.Append({{"call", "LogEvent"}, {"name", name}, {"parameters", parameters}});
}

void LocalAppServices::CrashLog(const std::string& line) {
    log_.Append({{"call", "CrashLog"}, {"line", line}});
}

void LocalAppServices::SetCrashKey(const std::string& key, const std::string& value) {
    log_.Append({{"call", "SetCrashKey"}, {"key", key}, {"value", value}});
}

}  // namespace engine::services
