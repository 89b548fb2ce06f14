#pragma once

#include <vector>

#include "teashop/CookingEnums.h"

namespace Nilo {

// One drink: a tea, milk or not, 0 to 3 portions of ice and up to five toppings (repeats allowed).
struct TeaOrder {
    TeaType Tea = TeaType::None;
    bool RequiresMilk = false;
    std::vector<Topping> Toppings;
    int IceAmount = 0;
};

}  // namespace Nilo
