#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine::services {

struct ProductAnalyticsOptions {
    std::string apiKey;                  // default empty; a setting, never built in and never logged
    bool logging = false;                // default off: the client's own diagnostic lines in the log
    bool automaticSessionEvents = true;  // default on: session start and end are sent without a call
};

// The product-analytics client: events with properties in the caller's order, user properties and
// the user id. Main thread; failures of the service are its own and are not reported back.
class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;
    virtual void Initialize(const ProductAnalyticsOptions& options) = 0;
    virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& properties) = 0;
    virtual void SetUserProperties(const nlohmann::ordered_json& properties) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetChildPrivacyRestricted(bool restricted) = 0;
};

}  // namespace engine::services
