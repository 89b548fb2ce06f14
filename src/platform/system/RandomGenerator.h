#pragma once

#include <cstdint>

namespace engine {

// xorshift128 (Marsaglia 2003) with its whole state in four words, so a game can save the state
// and carry on with exactly the same draws after a reload.
//
// Seeding: x = seed, then each following word is the previous one times 1812433253 plus 1
// (all in 32-bit unsigned arithmetic). The state can never be all zero, so every seed works.
class RandomGenerator {
public:
    struct State {
        std::uint32_t x = 0, y = 0, z = 0, w = 0;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    State state() const { return state_; }
    // An all-zero state would only ever draw zeros; it is logged and replaced by seed 0.
    void SetState(State state);

    // [min, max): max excluded, and min when max <= min. Unbiased over the whole int range.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included, in steps of 2^-24.
    float value();
    std::uint32_t NextUInt();

private:
    State state_;
};

}  // namespace engine
