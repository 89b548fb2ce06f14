#include "platform/system/RandomGenerator.h"

#include <algorithm>

#include "platform/system/Log.h"

namespace engine {

void RandomGenerator::InitState(int seed) {
    constexpr std::uint32_t multiplier = 1812433253u;
    state_.x = static_cast<std::uint32_t>(seed);
    state_.y = state_.x * multiplier + 1;
    state_.z = state_.y * multiplier + 1;
    state_.w = state_.z * multiplier + 1;
}

void RandomGenerator::SetState(State state) {
    if (state == State{}) {
        Log::Warning("random state of all zeros would draw nothing but zeros; seeding with 0 instead");
        InitState(0);
        return;
    }
    state_ = state;
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t t = state_.x ^ (state_.x << 11);
    state_.x = state_.y;
    state_.y = state_.z;
    state_.z = state_.w;
    state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
    return state_.w;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Draws below the threshold would make the low results more likely; 2^32 mod span of them.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t draw;
    do draw = NextUInt();
    while (draw < threshold);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float RandomGenerator::value() {
    constexpr float scale = 1.0f / 16777215.0f;  // 2^24 - 1, so both 0 and 1 come out exactly
    return static_cast<float>(NextUInt() >> 8) * scale;
}

float RandomGenerator::Range(float min, float max) {
    float result = min + (max - min) * value();
    // Rounding may step a hair outside the bounds; the caller was promised it never would.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

}  // namespace engine
