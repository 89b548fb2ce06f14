#include <gtest/gtest.h>

#include "platform/system/Log.h"

namespace {
// Test binaries keep the log off the console; EngineTest prints it for a failing test.
struct QuietLog : ::testing::Environment {
    void SetUp() override { engine::Log::SetEcho(false); }
};
const auto* const kQuiet = ::testing::AddGlobalTestEnvironment(new QuietLog);
}  // namespace
