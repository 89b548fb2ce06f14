/*
 * Checks two shuffles for fairness and for leaving short inputs alone. The fairness tests seed the
 * shared random generator, shuffle four numbers many times, count how often each order comes up
 * and hold the resulting statistic against a bound. Seeding has to come first, since it makes the
 * draws and so the verdict repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "app/CoreExtensionMethods.h"
#include "app/EngineExtensionMethods.h"
#include "platform/system/Random.h"

namespace {

using Order = std::array<int, 4>;

// Pearson's statistic of the orders a shuffle produced against all 24 being equally likely.
double ChiSquareOverOrders(const std::function<Order()>& shuffleOnce, int draws) {
    std::map<Order, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[shuffleOnce()];
    const double expected = draws / 24.0;
    double chi = 0;
    // next_permutation ends at the last order in sorted sequence, so the walk has to begin at the
    // sorted one to visit all 24.
    Order order{0, 1, 2, 3};
    do {
        // An order that never came up is inserted here with count 0 and still adds its full share
        // to the sum.
        const double d = seen[order] - expected;
        chi += d * d / expected;
    } while (std::next_permutation(order.begin(), order.end()));
    return chi;
}

// 23 degrees of freedom: above this a fair shuffle lands once in a thousand seeds.
constexpr double kChiSquareBound = 49.73;
// Gives 1000 expected draws per order; an order seen 1100 times adds 100 * 100 / 1000 = 10.
constexpr int kDraws = 24000;

TEST(ShuffleTest, TheArrayShuffleMakesEveryOrderEquallyLikely) {
    engine::Random::InitState(12345);
    double chi = ChiSquareOverOrders(
        [] {
            Order a{0, 1, 2, 3};
            Nilo::CoreExtensionMethods::Shuffle(std::span<int>(a));
            return a;
        },
        kDraws);
    EXPECT_LT(chi, kChiSquareBound);
}

TEST(ShuffleTest, TheListShuffleMakesEveryOrderEquallyLikely) {
    engine::Random::InitState(12345);
    double chi = ChiSquareOverOrders(
        [] {
            std::vector<int> list{0, 1, 2, 3};
            Nilo::EngineExtensionMethods::Shuffle(list);
            return Order{list[0], list[1], list[2], list[3]};
        },
        kDraws);
    EXPECT_LT(chi, kChiSquareBound);
}

TEST(ShuffleTest, EmptyAndSingleElementArraysStayAsTheyAreAndDrawNothing) {
    engine::Random::InitState(1);
    const auto before = engine::Random::state();
    std::vector<int> empty;
    std::array<int, 1> one{7};
    Nilo::CoreExtensionMethods::Shuffle(std::span<int>(empty));
    Nilo::CoreExtensionMethods::Shuffle(std::span<int>(one));
    Nilo::EngineExtensionMethods::Shuffle(empty);
    EXPECT_EQ(one[0], 7);
    EXPECT_EQ(engine::Random::state(), before);
}

}  // namespace
