/*
 * Records attribution calls in public fields for a test to read back; events and revenue pile up
 * in call order, while the config and the consent keep the last value given.
 */
#pragma once

#include <optional>
#include <vector>

#include "platform/services/Attribution.h"

namespace engine::services {

// Attribution for tests: keeps what was sent.
class FakeAttribution final : public Attribution {
public:
    std::optional<AttributionConfig> config;
    std::vector<AttributionEvent> events;
    std::vector<AdRevenueRecord> adRevenue;
    // Empty until consent is first set, which keeps "never asked" apart from a refusal.
    std::optional<bool> measurementConsent;

    void Start(const AttributionConfig& c) override { config = c; }
    void TrackEvent(const AttributionEvent& event) override { events.push_back(event); }
    void TrackAdRevenue(const AdRevenueRecord& record) override { adRevenue.push_back(record); }
    void SetMeasurementConsent(bool granted) override { measurementConsent = granted; }
};

}  // namespace engine::services
