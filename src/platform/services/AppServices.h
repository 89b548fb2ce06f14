#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Task.h"

namespace engine::services {

enum class DependencyStatus { Available, Unavailable };

// The app-services SDK: its analytics events (the currency events) and the crash reporter's log
// lines and custom keys. Main thread.
class AppServices {
public:
    // The SDK's published standard names.
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kParameterLevel = "level";

    virtual ~AppServices() = default;
    // Whether the SDK can run on this device; the task finishes on the main thread.
    virtual Task<DependencyStatus> CheckDependencies() = 0;
    // Events are dropped until collection is switched on.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) = 0;
    virtual void CrashLog(const std::string& line) = 0;
    virtual void SetCrashKey(const std::string& key, const std::string& value) = 0;
};

}  // namespace engine::services
