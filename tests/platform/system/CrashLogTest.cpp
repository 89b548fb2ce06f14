/*
 * Checks that CrashLog keeps a bounded list of recent lines and the latest value for each key, and
 * that several threads can write to both at once. Its state is static, so the tests call Reset
 * before and after use to keep leftovers out of the counts.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/system/CrashLog.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

TEST(CrashLogTest, KeepsRecentLinesAndLatestKeys) {
    CrashLog::Reset();
    LogCapture log;
    CrashLog::Log("entered tea shop");
    CrashLog::SetCustomKey("scene", "hub");
    CrashLog::SetCustomKey("scene", "teashop");
    EXPECT_EQ(CrashLog::Lines(), std::vector<std::string>{"entered tea shop"});
    EXPECT_EQ(CrashLog::Keys().at("scene"), "teashop");
    EXPECT_TRUE(log.Contains("entered tea shop"));

    // Writes "0" up to MaxLines + 9, ten more than fit. The earlier line and "0" to "9" are pushed
    // out, leaving "10" in front.
    for (std::size_t i = 0; i < CrashLog::MaxLines + 10; ++i) CrashLog::Log(std::to_string(i));
    auto lines = CrashLog::Lines();
    ASSERT_EQ(lines.size(), CrashLog::MaxLines);
    EXPECT_EQ(lines.front(), "10");
    EXPECT_EQ(lines.back(), std::to_string(CrashLog::MaxLines + 9));
    CrashLog::Reset();
    EXPECT_TRUE(CrashLog::Lines().empty());
    EXPECT_TRUE(CrashLog::Keys().empty());
}

TEST(CrashLogTest, SafeFromManyThreads) {
    CrashLog::Reset();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                CrashLog::Log("line");
                CrashLog::SetCustomKey("thread" + std::to_string(t), std::to_string(i));
            }
        });
    for (auto& thread : threads) thread.join();
    // Four threads of 100 lines give 400, which holds only while MaxLines is at least 400. A lost
    // update would lower the count.
    EXPECT_EQ(CrashLog::Lines().size(), 400u);
    EXPECT_EQ(CrashLog::Keys().size(), 4u);
    CrashLog::Reset();
}

}  // namespace
}  // namespace engine
