#include "support/GameStatics.h"

#include <gtest/gtest.h>

#include "platform/system/StaticResets.h"

namespace testing_support {

void ResetGameStatics() {
    // Each static registers its own reset beside it; nothing to list here.
    engine::StaticResets::ResetAll();
}

namespace {
// Outside every fixture, so no test starts with what another one left behind.
struct ResetAroundEachTest : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetGameStatics(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetGameStatics(); }
};
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
    return true;
}();
}  // namespace

}  // namespace testing_support
