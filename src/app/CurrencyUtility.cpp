/*
 * Draws a random prize currency from a fixed table of four.
 */
#include "app/CurrencyUtility.h"

#include <array>

#include "platform/system/Random.h"

namespace Nilo::CurrencyUtility {

Enums::Currency GetRandomCurrency() {
    using Enums::Currency;
    static constexpr std::array<Currency, 4> kRollable{Currency::GOLD_NOTES, Currency::CLOVER, Currency::PENCIL,
                                                       Currency::TICKETS};
    // Range leaves out its upper bound, so passing size() gives the indexes 0 to 3.
    return kRollable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kRollable.size())))];
}

}  // namespace Nilo::CurrencyUtility
