#pragma once

#include "app/Enums.h"

namespace Nilo::CurrencyUtility {

// One of GOLD_NOTES, CLOVER, PENCIL and TICKETS, evenly, from the global generator (prize rolls).
Enums::Currency GetRandomCurrency();

}  // namespace Nilo::CurrencyUtility
