#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/system/Log.h"
#include "support/TempDir.h"

namespace testing_support {

// Puts the system's statics back to their start: no data folder, an in-memory preference store,
// the real clock, an empty crash log, random seed 0, no service doors.
void ResetSystemStatics();

// A fresh engine on the manual clock for each test, with the log captured (and kept off the
// console unless the test fails). The system's statics start clean: data folders in a temporary
// folder, an in-memory preference store, the real clock, an empty crash log, random seed 0.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    host::HeadlessHost& host() { return *host_; }
    void Step(double seconds = host::HeadlessHost::kFrame) { host_->Step(seconds); }
    void StepFrames(int n, double seconds = host::HeadlessHost::kFrame) { host_->StepFrames(n, seconds); }
    void StepSeconds(double seconds) { host_->StepSeconds(seconds); }

    engine::LogCapture log;
    TempDir dataDir{"tambrel-data"};

private:
    std::unique_ptr<host::HeadlessHost> host_;
};

// Writes each hook it receives, with its object's name, into a shared journal.
class HookRecorder : public engine::Component {
public:
    explicit HookRecorder(std::shared_ptr<std::vector<std::string>> journal) : journal_(std::move(journal)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Unpause"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { journal_->push_back(std::string(hook) + " " + name()); }
    std::shared_ptr<std::vector<std::string>> journal_;
};

}  // namespace testing_support
