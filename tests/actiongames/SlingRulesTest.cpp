/*
 * Checks the fixed rules of frog sling as plain functions, with no game booted: segments and
 * difficulty per level, launch strength, pay for a win and the lose screen's lines. Each test
 * walks a table of cases. The tables by level and by progress hold a case on both sides of each
 * step, so moving a threshold by one level or by a hundredth breaks one of them.
 */
#include <gtest/gtest.h>

#include "actiongames/SlingLose.h"
#include "actiongames/sling/SegmentManager.h"
#include "actiongames/sling/SlingController.h"
#include "app/Config.h"

namespace {

using Games::Sling::SegmentDifficulty;
using Games::Sling::SegmentManager;
using Nilo::BonusGame::Sling::SlingController;

TEST(SlingRulesTest, SegmentsAndHardestDifficultyByLevel) {
    struct Case {
        int level, segments;
        SegmentDifficulty ceiling;
    };
    // The two scales climb at different levels: the ceiling rises at 3, 8, 15 and 25, the count at
    // 5, 9, 13, 18, 22, 26 and 30. Level 1000 shows that both stay at their last value.
    const Case cases[] = {
        {1, 3, SegmentDifficulty::Easy},       {2, 3, SegmentDifficulty::Easy},
        {3, 3, SegmentDifficulty::Medium},     {4, 3, SegmentDifficulty::Medium},
        {5, 4, SegmentDifficulty::Medium},     {7, 4, SegmentDifficulty::Medium},
        {8, 4, SegmentDifficulty::Hard},       {9, 5, SegmentDifficulty::Hard},
        {12, 5, SegmentDifficulty::Hard},      {13, 6, SegmentDifficulty::Hard},
        {14, 6, SegmentDifficulty::Hard},      {15, 6, SegmentDifficulty::VeryHard},
        {17, 6, SegmentDifficulty::VeryHard},  {18, 7, SegmentDifficulty::VeryHard},
        {21, 7, SegmentDifficulty::VeryHard},  {22, 8, SegmentDifficulty::VeryHard},
        {24, 8, SegmentDifficulty::VeryHard},  {25, 8, SegmentDifficulty::Expert},
        {26, 9, SegmentDifficulty::Expert},    {29, 9, SegmentDifficulty::Expert},
        {30, 10, SegmentDifficulty::Expert},   {31, 10, SegmentDifficulty::Expert},
        {1000, 10, SegmentDifficulty::Expert},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentManager::SegmentsForLevel(c.level), c.segments) << "level " << c.level;
        EXPECT_EQ(SegmentManager::MaxDifficultyForLevel(c.level), c.ceiling) << "level " << c.level;
    }
}

TEST(SlingRulesTest, TheLaunchGrowsWithTheSquareOfThePullUpToTheCap) {
    struct Case {
        float pull, magnitude;
    };
    // 5 × pull²: 1 → 5, 2 → 20, then the cap of 22.
    const Case cases[] = {{0.5f, 1.25f}, {1, 5}, {2, 20}, {2.5f, 22}, {4, 22}};
    for (const Case& c : cases) {
        const engine::Vec2 held{1, 12};
        // (0.6, -0.8) has length one, so the frog is exactly `pull` away from the flower. At 2.5
        // the rule gives 5 × 6.25 = 31.25, which is cut to 22. There is no case for a zero pull,
        // which has no direction to check.
        const engine::Vec2 frog = held + engine::Vec2{0.6f, -0.8f} * c.pull;
        const engine::Vec2 launch = SlingController::LaunchVector(frog, held, 22);
        EXPECT_NEAR(launch.magnitude(), c.magnitude, 1e-3f) << "pull " << c.pull;
        // Always back through the flower.
        EXPECT_NEAR(launch.normalized().x, -0.6f, 1e-4f);
        EXPECT_NEAR(launch.normalized().y, 0.8f, 1e-4f);
    }
}

TEST(SlingRulesTest, GoldNotesForAWinByLevel) {
    struct Case {
        int level, gold;
    };
    // A new amount starts on the level itself: 5, 14, 100 and 650 already pay the higher sum.
    const Case cases[] = {{1, 10},  {4, 10},   {5, 15},   {13, 15},  {14, 20},
                          {99, 20}, {100, 25}, {649, 25}, {650, 30}, {5000, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(Nilo::Config::MainGameSettings::GetCoinsPerLevel(c.level), c.gold) << "level " << c.level;
}

TEST(SlingRulesTest, TheLoseScreensLinesByHowFarThePlayerGot) {
    struct Case {
        float progress;
        const char *title, *description;
    };
    // A band includes its lower bound: 0.4 and 0.7 already give the better lines.
    const Case cases[] = {
        {0, "generic_uh_oh", "generic_keep_trying"},
        {0.39f, "generic_uh_oh", "generic_keep_trying"},
        {0.4f, "generic_halfway", "generic_dont_stop_now"},
        {0.69f, "generic_halfway", "generic_dont_stop_now"},
        {0.7f, "generic_dont_stop_now", "generic_so_close"},
        {1, "generic_dont_stop_now", "generic_so_close"},
    };
    for (const Case& c : cases) {
        const auto lines = Games::Sling::SlingLose::LinesFor(c.progress);
        // Text keys are compared here, not the shown words. EXPECT_STREQ looks at the characters,
        // where EXPECT_EQ would compare the addresses.
        EXPECT_STREQ(lines.progress, c.title) << c.progress;
        EXPECT_STREQ(lines.description, c.description) << c.progress;
    }
}

}  // namespace
