/*
 * Checks the random numbers that saved games rely on: exact sequences for given seeds, saving and
 * restoring the state, and the bounds of ranges. Random is one shared static generator, so the
 * tests that use it seed it first, while RandomGenerator objects carry their own state. Fixed
 * seeds make even the statistical checks give the same answer on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "platform/system/Random.h"

namespace engine {
namespace {

std::vector<int> Draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(RandomTest, SeedGivesTheDocumentedSequence) {
    // Worked out by hand from the documented seeding and xorshift128: saved games depend on it.
    RandomGenerator generator(42);
    EXPECT_EQ(generator.NextUInt(), 4076870683u);
    EXPECT_EQ(generator.NextUInt(), 2922739962u);
    EXPECT_EQ(generator.NextUInt(), 1700172395u);
    RandomGenerator negative(-7);
    EXPECT_EQ(negative.NextUInt(), 2253860592u);
}

TEST(RandomTest, RestoredStateRepeatsTheDraws) {
    Random::InitState(1234);
    // Moves past the seed, so that the saved state is one from the middle of a sequence.
    Draws(17);
    const Random::State saved = Random::state();
    const auto first = Draws(50);
    Random::SetState(saved);
    EXPECT_EQ(Random::state(), saved);
    EXPECT_EQ(Draws(50), first);

    Random::InitState(1234);
    const auto a = Draws(20);
    Random::InitState(1234);
    EXPECT_EQ(Draws(20), a);
    Random::InitState(1235);
    EXPECT_NE(Draws(20), a);
}

TEST(RandomTest, IndependentGeneratorsDoNotDisturbTheGlobalOne) {
    Random::InitState(9);
    const auto expected = Draws(10);
    Random::InitState(9);
    // Has the same seed as the global generator; if the two shared state, the interleaved draws
    // would shift the mixed list.
    RandomGenerator names(9);
    std::vector<int> mixed;
    for (int i = 0; i < 10; ++i) {
        names.Range(0, 1000);
        mixed.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(mixed, expected);
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
    RandomGenerator generator(5);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        int v = generator.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        ++counts[static_cast<std::size_t>(v + 1)];
    }
    // 30,000 draws over 3 values should give 10,000 each. The standard deviation is about 82, so
    // 500 is a wide margin.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);

    for (int i = 0; i < 1000; ++i) {
        // The span of 2^32 - 1 does not fit an int, so the width must be worked out in an unsigned
        // or wider type.
        int v = generator.Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
    }
    EXPECT_EQ(generator.Range(7, 7), 7);
    EXPECT_EQ(generator.Range(7, 3), 7);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    RandomGenerator generator(11);
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = generator.value();
        low = std::min(low, v);
        high = std::max(high, v);
        float r = generator.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(generator.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, AllZeroStateIsRefused) {
    RandomGenerator generator;
    // From an all-zero state xorshift would yield zero forever, so the generator must not take it
    // over.
    generator.SetState({});
    EXPECT_NE(generator.state(), RandomGenerator::State{});
}

}  // namespace
}  // namespace engine
