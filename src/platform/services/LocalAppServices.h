/*
 * Provides analytics and crash reporting that ends in a local file: the calls share one
 * JsonLineLog, and a flag decides whether events reach it.
 */
#pragma once

#include <filesystem>

#include "platform/services/AppServices.h"
#include "platform/services/JsonLineLog.h"

namespace engine::services {

// Writes each call as one JSON line to <data>/app-services.jsonl. Every dependency is there.
class LocalAppServices final : public AppServices {
public:
    explicit LocalAppServices(const std::filesystem::path& dataDir) : log_(dataDir / "app-services.jsonl") {}

    Task<DependencyStatus> CheckDependencies() override {
        // There is nothing to wait for, so the task is made with its result.
        return Task<DependencyStatus>::FromResult(DependencyStatus::Available);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;
    void CrashLog(const std::string& line) override;
    void SetCrashKey(const std::string& key, const std::string& value) override;

    const std::filesystem::path& file() const { return log_.file(); }

private:
    JsonLineLog log_;
    // Off until SetAnalyticsCollectionEnabled(true); crash lines and keys are written either way.
    bool collecting_ = false;
};

}  // namespace engine::services
