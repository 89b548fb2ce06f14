#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo {

// The text languages. The member names are the language keys: "language_" + name is the text key
// of each language's own name.
#define NILO_LANGUAGE(M_) \
    M_(undefined, 0)      \
    M_(en, 1)             \
    M_(es, 2)             \
    M_(fr, 3)             \
    M_(de, 4)             \
    M_(hi, 5)             \
    M_(it, 6)             \
    M_(ja, 7)             \
    M_(ko, 8)             \
    M_(ru, 9)             \
    M_(zh_CN, 10)         \
    M_(zh_TW, 11)         \
    M_(vi, 12)            \
    M_(id, 13)            \
    M_(th, 14)            \
    M_(pt_BR, 15)         \
    M_(ms, 16)            \
    M_(tl, 17)            \
    M_(nl, 18)
TAMBREL_SAVED_ENUM(Language, std::int32_t, NILO_LANGUAGE)

}  // namespace Nilo
