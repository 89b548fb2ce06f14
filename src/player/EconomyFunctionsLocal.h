#pragma once

#include <string>

#include "app/Enums.h"
#include "platform/engine/Event.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The wallet: the one road through which any part of the game reads or changes a currency
// balance. Balances live in the live profile's _PlayerEconomy; each change reports its analytics
// and raises its own event, then CurrencyChanged. The flag handed in travels to the listeners
// unchanged: false lets a fly-in effect count the counters up instead of the counters jumping.
// Main thread only; listeners run inside the changing call, in subscription order.
class EconomyFunctionsLocal {
public:
    using CurrencyEvents = engine::Event<bool>;
    static inline CurrencyEvents CurrencyAdded;
    static inline CurrencyEvents CurrencySubtracted;
    static inline CurrencyEvents CurrencySet;
    static inline CurrencyEvents CurrencyChanged;

    // balance + amount, saturating at the largest balance. A negative amount is logged and ignored.
    static void IncrementPlayerCurrency(Enums::Currency currency, int amount, bool shouldUpdateUI);
    // balance - amount, never below 0; the spend is reported with the full amount. A negative
    // amount is logged and ignored.
    static void DecrementPlayerCurrency(Enums::Currency currency, int amount, bool shouldUpdateUI);
    // A negative balance is stored as 0.
    static void SetPlayerCurrency(Enums::Currency currency, int balance, bool shouldUpdateUI);
    // 0 without a profile. A currency the wallet has no entry for gets one with 0.
    static int GetCurrency(Enums::Currency currency);

    static void IncrementPlayersBalance(Enums::Currency currency, int amount, bool shouldUpdateUI);
    static void DecrementPlayersBalance(Enums::Currency currency, int amount, bool shouldUpdateUI);
    static void SetPlayersBalance(Enums::Currency currency, int balance, bool shouldUpdateUI);
    // The product-analytics user property named after the currency, set to its balance.
    static void UpdateAnalytic(Enums::Currency currency);

    // A balance as the player reads it: grouped thousands, no decimals, in the device's culture.
    static std::string Amount(int value);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);
};

}  // namespace Nilo
