#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo {

// The tea shop's containers and machines; the device profile saves its unlock notices by name.
#define NILO_CONTAINER_TYPE(M_)  \
    M_(ToppingBox_Apple, 0)      \
    M_(ToppingBox_Lychee, 1)     \
    M_(ToppingBox_Strawberry, 2) \
    M_(ToppingBox_Tapioca, 3)    \
    M_(Taiyaki, 4)               \
    M_(Waffle, 5)                \
    M_(Mochi_Mizuyokan, 6)       \
    M_(Mochi_Wagashi, 7)         \
    M_(Mochi_Bunny, 8)           \
    M_(Mochi_Sakura, 9)          \
    M_(Cups, 10)                 \
    M_(Milk, 11)                 \
    M_(Trays, 12)                \
    M_(IceBox, 13)               \
    M_(Tea_Matcha, 14)           \
    M_(Tea_Oolong, 15)           \
    M_(Tea_Thai, 16)             \
    M_(Trash_Can, 17)
TAMBREL_SAVED_ENUM(ContainerType, std::int32_t, NILO_CONTAINER_TYPE)

}  // namespace Nilo
