/*
 * Turns each analytics call into one JSON object, with the method's name under "call" and then its
 * arguments, and appends it to the log in the order the calls come. No call depends on an earlier
 * one, so events are recorded even before Initialize.
 */
#include "platform/services/LocalProductAnalytics.h"

namespace engine::services {

void LocalProductAnalytics::Initialize(const ProductAnalyticsOptions& options) {
    // Only whether a key is set is written, because the key itself must never reach a log.
    log_.Append({{"call", "Initialize"},
                 {"apiKeySet", !options.apiKey.empty()},
                 {"automaticSessionEvents", options.automaticSessionEvents}});
}

void LocalProductAnalytics::LogEvent(const std::string& name, const nlohmann::ordered_json& properties) {
    log_.Append({{"call", "LogEvent"}, {"name", name}, {"properties", properties}});
}

void LocalProductAnalytics::SetUserProperties(const nlohmann::ordered_json& properties) {
    log_.Append({{"call", "SetUserProperties"}, {"properties", properties}});
}

void LocalProductAnalytics::SetUserId(const std::string& userId) {
    log_.Append({{"call", "SetUserId"}, {"userId", userId}});
}

void LocalProductAnalytics::SetChildPrivacyRestricted(bool restricted) {
    log_.Append({{"call", "SetChildPrivacyRestricted"}, {"restricted", restricted}});
}

}  // namespace engine::services
