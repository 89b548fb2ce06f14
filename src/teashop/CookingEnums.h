#pragma once

#include <cstdint>

#include "platform/system/EnumNames.h"

namespace Nilo {

// What a customer can order: the foods, the teas and the toppings. Their numbers line up with the
// containers that hold them (a food's container is its number + 4, a topping's the same number).
#define NILO_FOOD_ITEM(M_) \
    M_(Taiyaki, 0)         \
    M_(Waffle, 1)          \
    M_(Mochi_Mizuyokan, 2) \
    M_(Mochi_Wagashi, 3)   \
    M_(Mochi_Bunny, 4)     \
    M_(Mochi_Sakura, 5)
TAMBREL_SAVED_ENUM(FoodItem, std::int32_t, NILO_FOOD_ITEM)

#define NILO_TEA_TYPE(M_) \
    M_(Oolong, 0)         \
    M_(Thai, 1)           \
    M_(Matcha, 2)         \
    M_(None, 3)
TAMBREL_SAVED_ENUM(TeaType, std::int32_t, NILO_TEA_TYPE)

#define NILO_TOPPING(M_)         \
    M_(ToppingBox_Apple, 0)      \
    M_(ToppingBox_Lychee, 1)     \
    M_(ToppingBox_Strawberry, 2) \
    M_(ToppingBox_Tapioca, 3)
TAMBREL_SAVED_ENUM(Topping, std::int32_t, NILO_TOPPING)

#define NILO_CUSTOMER_TYPE(M_) \
    M_(Human, 0)               \
    M_(Animal, 1)
TAMBREL_SAVED_ENUM(CustomerType, std::int32_t, NILO_CUSTOMER_TYPE)

#define NILO_EMOTION(M_) \
    M_(Normal, 0)        \
    M_(Happy, 1)         \
    M_(Sad, 2)
TAMBREL_SAVED_ENUM(Emotion, std::int32_t, NILO_EMOTION)

}  // namespace Nilo
