#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::services {

struct AttributionConfig {
    std::string appToken;                    // default empty; a setting, never built in and never logged
    std::string environment = "production";  // "production" counts installs; "sandbox" is for trials
    bool allowSuppressLogLevel = true;       // default on: suppressLogs may silence the client entirely
    bool sendInBackground = true;            // default on: queued events still leave while paused
    bool suppressLogs = true;                // default on: the client writes nothing to the log
};

// One event: its token (a setting) and callback parameters as text, in the caller's order.
struct AttributionEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

struct AdRevenueRecord {
    std::string source;  // the attribution SDK's name for the mediation SDK
    double revenue = 0;
    std::string currency = "USD";
    std::string network;
    std::string adUnit;
    std::string placement;
};

// The attribution client. Main thread; the service's own failures are not reported back.
class Attribution {
public:
    static constexpr const char* kAdRevenueSourceMediation = "mediation_sdk";

    virtual ~Attribution() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    virtual void SetMeasurementConsent(bool granted) = 0;
};

}  // namespace engine::services
