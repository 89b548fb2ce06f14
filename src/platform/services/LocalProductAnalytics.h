/*
 * An analytics client whose only state is one line log: the user id, the user properties and the
 * privacy flag are written when they are set, not remembered or merged into later events.
 */
#pragma once

#include <filesystem>

#include "platform/services/JsonLineLog.h"
#include "platform/services/ProductAnalytics.h"

namespace engine::services {

// Writes each call as one JSON line to <data>/analytics.jsonl instead of sending it.
class LocalProductAnalytics final : public ProductAnalytics {
public:
    // The file name is fixed here, so two clients given the same data folder name the same file.
    explicit LocalProductAnalytics(const std::filesystem::path& dataDir)
        : log_(dataDir / "analytics.jsonl") {}

    void Initialize(const ProductAnalyticsOptions& options) override;
    void LogEvent(const std::string& name, const nlohmann::ordered_json& properties) override;
    void SetUserProperties(const nlohmann::ordered_json& properties) override;
    void SetUserId(const std::string& userId) override;
    void SetChildPrivacyRestricted(bool restricted) override;

    const std::filesystem::path& file() const { return log_.file(); }

private:
    JsonLineLog log_;
};

}  // namespace engine::services
