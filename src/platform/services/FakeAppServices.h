#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AppServices.h"
#include "platform/services/FakeScript.h"

namespace engine::services {

// App services for tests: keeps what was sent; the dependency check answers `dependencies` as
// script's "CheckDependencies" reply says. Events sent while collection is off are kept apart.
class FakeAppServices final : public AppServices {
public:
    struct SentEvent {
        std::string name;
        nlohmann::ordered_json parameters;
    };
    FakeScript script;
    DependencyStatus dependencies = DependencyStatus::Available;
    bool collecting = false;
    std::vector<SentEvent> events;
    std::vector<SentEvent> droppedEvents;
    std::vector<std::string> crashLog;
    std::map<std::string, std::string> crashKeys;

    Task<DependencyStatus> CheckDependencies() override {
        return script.Answer("CheckDependencies", dependencies);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override {
        (collecting ? events : droppedEvents).push_back({name, parameters});
    }
    void CrashLog(const std::string& line) override { crashLog.push_back(line); }
    void SetCrashKey(const std::string& key, const std::string& value) override { crashKeys[key] = value; }
};

}  // namespace engine::services
