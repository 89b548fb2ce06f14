#pragma once

#include <filesystem>

#include "platform/services/Attribution.h"
#include "platform/services/JsonLineLog.h"

namespace engine::services {

// Writes each call as one JSON line to <data>/attribution.jsonl. Tokens are settings that open the
// service's account, so the lines carry the parameters but never a token.
class LocalAttribution final : public Attribution {
public:
    explicit LocalAttribution(const std::filesystem::path& dataDir) : log_(dataDir / "attribution.jsonl") {}

    void Start(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    void SetMeasurementConsent(bool granted) override;

    const std::filesystem::path& file() const { return log_.file(); }

private:
    JsonLineLog log_;
};

}  // namespace engine::services
