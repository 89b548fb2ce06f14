#pragma once

#include <limits>
#include <span>
#include <utility>

#include "platform/system/Random.h"

namespace Nilo::CoreExtensionMethods {

// In place, from the last element down, each swapped with one drawn from itself and those before
// it with the global generator: every order equally likely.
template <class T>
void Shuffle(std::span<T> array) {
    for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) {
        int j = engine::Random::Range(0, i + 1);
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
}

// v kept within 0..max - 1.
inline int ClampIndex(int v, int max) {
    if (v >= max) return max - 1;
    if (v < 0) return 0;
    return v;
}

// v kept within min..max - 1.
inline int ClampIE(int v, int min, int max) {
    if (v >= max) return max - 1;
    if (v < min) return min;
    return v;
}

// a + b, held at the int limits instead of wrapping round.
inline int SaturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace Nilo::CoreExtensionMethods
