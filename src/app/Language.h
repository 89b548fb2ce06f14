#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo {

// The text languages. The member names are the language keys: "language_" + name is the text key
// of each language's own name.
enum class Language : std::int32_t {
    undefined = 0,
    en = 1,
    es = 2,
    fr = 3,
    de = 4,
    hi = 5,
    it = 6,
    ja = 7,
    ko = 8,
    ru = 9,
    zh_CN = 10,
    zh_TW = 11,
    vi = 12,
    id = 13,
    th = 14,
    pt_BR = 15,
    ms = 16,
    tl = 17,
    nl = 18,
};
TAMBREL_ENUM_NAMES(Language, NILO_ENUM_NAME(Language, undefined), NILO_ENUM_NAME(Language, en),
                   NILO_ENUM_NAME(Language, es), NILO_ENUM_NAME(Language, fr), NILO_ENUM_NAME(Language, de),
                   NILO_ENUM_NAME(Language, hi), NILO_ENUM_NAME(Language, it), NILO_ENUM_NAME(Language, ja),
                   NILO_ENUM_NAME(Language, ko), NILO_ENUM_NAME(Language, ru), NILO_ENUM_NAME(Language, zh_CN),
                   NILO_ENUM_NAME(Language, zh_TW), NILO_ENUM_NAME(Language, vi), NILO_ENUM_NAME(Language, id),
                   NILO_ENUM_NAME(Language, th), NILO_ENUM_NAME(Language, pt_BR), NILO_ENUM_NAME(Language, ms),
                   NILO_ENUM_NAME(Language, tl), NILO_ENUM_NAME(Language, nl))

}  // namespace Nilo
