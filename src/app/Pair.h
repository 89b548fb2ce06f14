/*
 * Holds two values of independent types, value-initialised by default and compared member by
 * member.
 */
#pragma once

#include <utility>

namespace Nilo {

template <class TA, class TB>
struct Pair {
    TA A{};
    TB B{};

    Pair() = default;
    Pair(TA a, TB b) : A(std::move(a)), B(std::move(b)) {}

    bool operator==(const Pair&) const = default;
};

}  // namespace Nilo
