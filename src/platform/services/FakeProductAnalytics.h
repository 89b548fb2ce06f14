/*
 * Records product analytics calls in public fields: events pile up in call order, user properties
 * merge, and the options, user id and privacy flag keep the last value given.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ProductAnalytics.h"

namespace engine::services {

// Product analytics for tests: keeps what was sent.
class FakeProductAnalytics final : public ProductAnalytics {
public:
    struct SentEvent {
        std::string name;
        nlohmann::ordered_json properties;
    };
    std::optional<ProductAnalyticsOptions> options;
    std::vector<SentEvent> events;
    nlohmann::ordered_json userProperties = nlohmann::ordered_json::object();  // merged, last value wins
    std::string userId;
    // Empty until the flag is first set, so a test can tell "never set" from false.
    std::optional<bool> childPrivacyRestricted;

    // The events of that name, in order.
    std::vector<SentEvent> EventsNamed(const std::string& name) const {
        // Holds copies, so the result stays valid when later events make the stored list grow.
        std::vector<SentEvent> found;
        for (auto& e : events)
            if (e.name == name) found.push_back(e);
        return found;
    }

    void Initialize(const ProductAnalyticsOptions& o) override { options = o; }
    void LogEvent(const std::string& name, const nlohmann::ordered_json& properties) override {
        events.push_back({name, properties});
    }
    void SetUserProperties(const nlohmann::ordered_json& properties) override {
        // Merges top-level keys only: {"level": 1, "vip": true} followed by {"level": 2} leaves
        // level 2 and vip true, while a nested object is replaced whole.
        for (auto& [key, value] : properties.items()) userProperties[key] = value;
    }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetChildPrivacyRestricted(bool restricted) override { childPrivacyRestricted = restricted; }
};

}  // namespace engine::services
