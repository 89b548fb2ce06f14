#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system/Log.h"

// Every target reads one input through one reader of outside text. Nothing it reads may crash,
// hang or recurse without bound; what it logs about bad input is kept quiet.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)once;
}

}  // namespace fuzz
