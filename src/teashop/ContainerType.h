#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo {

// The tea shop's containers and machines; the device profile saves its unlock notices by name.
enum class ContainerType : std::int32_t {
    ToppingBox_Apple = 0,
    ToppingBox_Lychee = 1,
    ToppingBox_Strawberry = 2,
    ToppingBox_Tapioca = 3,
    Taiyaki = 4,
    Waffle = 5,
    Mochi_Mizuyokan = 6,
    Mochi_Wagashi = 7,
    Mochi_Bunny = 8,
    Mochi_Sakura = 9,
    Cups = 10,
    Milk = 11,
    Trays = 12,
    IceBox = 13,
    Tea_Matcha = 14,
    Tea_Oolong = 15,
    Tea_Thai = 16,
    Trash_Can = 17,
};
TAMBREL_ENUM_NAMES(ContainerType, NILO_ENUM_NAME(ContainerType, ToppingBox_Apple),
                   NILO_ENUM_NAME(ContainerType, ToppingBox_Lychee),
                   NILO_ENUM_NAME(ContainerType, ToppingBox_Strawberry),
                   NILO_ENUM_NAME(ContainerType, ToppingBox_Tapioca), NILO_ENUM_NAME(ContainerType, Taiyaki),
                   NILO_ENUM_NAME(ContainerType, Waffle), NILO_ENUM_NAME(ContainerType, Mochi_Mizuyokan),
                   NILO_ENUM_NAME(ContainerType, Mochi_Wagashi), NILO_ENUM_NAME(ContainerType, Mochi_Bunny),
                   NILO_ENUM_NAME(ContainerType, Mochi_Sakura), NILO_ENUM_NAME(ContainerType, Cups),
                   NILO_ENUM_NAME(ContainerType, Milk), NILO_ENUM_NAME(ContainerType, Trays),
                   NILO_ENUM_NAME(ContainerType, IceBox), NILO_ENUM_NAME(ContainerType, Tea_Matcha),
                   NILO_ENUM_NAME(ContainerType, Tea_Oolong), NILO_ENUM_NAME(ContainerType, Tea_Thai),
                   NILO_ENUM_NAME(ContainerType, Trash_Can))

}  // namespace Nilo
