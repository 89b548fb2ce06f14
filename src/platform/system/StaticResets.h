#pragma once

#include <cstddef>

namespace engine {

// Every static that must start clean in each test registers its reset here, beside the static
// itself, so a new one cannot be forgotten in a hand-kept list. Inside a class, after its reset
// function:
//
//     static void ResetStatics();
//     TAMBREL_STATICS_RESET(ResetStatics);
//
// and at namespace scope TAMBREL_REGISTER_RESET(uniqueName, &Function). Only tests call ResetAll.
class StaticResets {
public:
    using Reset = void (*)();
    // Returns true, so it can initialize the registering constant.
    static bool Add(Reset reset);
    // Runs every registered reset, in registration order.
    static void ResetAll();
    static std::size_t count();
};

}  // namespace engine

// Registered once per program: an inline constant is initialized once, wherever its header is
// included.
#define TAMBREL_STATICS_RESET(function) \
    static inline const bool tambrelStaticsReset_ = ::engine::StaticResets::Add(&function)
#define TAMBREL_REGISTER_RESET(name, function) inline const bool name = ::engine::StaticResets::Add(function)
