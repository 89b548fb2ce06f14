/*
 * Reads and changes currency balances in the loaded profile's _PlayerEconomy and formats them for
 * display. The PlayerCurrency methods forward to their PlayersBalance counterparts, which fetch
 * the wallet, store the new balance, report it and then raise the events. The events come last
 * because a listener such as CurrencyUpdate reads the balance back through GetCurrency. Without a
 * loaded profile a change ends early, with no report and no event.
 */
#include "player/EconomyFunctionsLocal.h"

#include <algorithm>
#include <cstdint>

#include "app/App.h"
#include "app/CoreExtensionMethods.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Culture.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"

namespace Nilo {

using engine::Log;
using engine::services::ServiceDoors;
using AnalyticsFront = ::Services::Analytics::Analytics;

namespace {

std::string NameOf(Enums::Currency currency) {
    return engine::EnumNames<Enums::Currency>::ToName(currency);
}

// The live wallet; null (logged) when no profile is loaded, so nothing is changed.
OrderedMap<Enums::Currency, int>* Wallet(const char* operation, Enums::Currency currency) {
    if (App::m_PlayerProfile) return &App::m_PlayerProfile->_PlayerEconomy;
    Log::Error(std::string("Wallet: ") + operation + " of " + NameOf(currency) +
               " without a loaded profile; nothing changed");
    return nullptr;
}

// True means the caller must stop: a negative increment would lower the balance yet be logged as a
// gain, and a negative decrement the reverse. Zero passes, so it still reports and raises the
// events.
bool RefusedNegative(const char* operation, Enums::Currency currency, int amount) {
    if (amount >= 0) return false;
    Log::Error(std::string("Wallet: ") + operation + " of " + NameOf(currency) + " by a negative amount (" +
               std::to_string(amount) + ") is ignored");
    return true;
}

}  // namespace

void EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency currency, int amount,
                                                    bool shouldUpdateUI) {
    IncrementPlayersBalance(currency, amount, shouldUpdateUI);
}

void EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency currency, int amount,
                                                    bool shouldUpdateUI) {
    DecrementPlayersBalance(currency, amount, shouldUpdateUI);
}

void EconomyFunctionsLocal::SetPlayerCurrency(Enums::Currency currency, int balance, bool shouldUpdateUI) {
    SetPlayersBalance(currency, balance, shouldUpdateUI);
}

int EconomyFunctionsLocal::GetCurrency(Enums::Currency currency) {
    if (!App::m_PlayerProfile) return 0;
    auto& wallet = App::m_PlayerProfile->_PlayerEconomy;
    if (const int* balance = wallet.Find(currency)) return *balance;
    // The entry must exist before UpdateAnalytic runs, because that method calls GetCurrency
    // again; without the stored 0 the two would call each other without end.
    wallet.Set(currency, 0);
    UpdateAnalytic(currency);
    return 0;
}

void EconomyFunctionsLocal::IncrementPlayersBalance(Enums::Currency currency, int amount,
                                                    bool shouldUpdateUI) {
    if (RefusedNegative("an increment", currency, amount)) return;
    auto* wallet = Wallet("an increment", currency);
    if (!wallet) return;
    int* slot = wallet->Find(currency);
    // A reference into the wallet, to the found entry or a fresh one at 0, so the assignment below
    // is what stores the new amount.
    int& balance = slot ? *slot : wallet->Set(currency, 0);
    balance = CoreExtensionMethods::SaturatingAdd(balance, amount);
    AnalyticsFront::LogGainedVirtualCurrency(currency, amount);
    UpdateAnalytic(currency);
    CurrencyAdded.Raise(shouldUpdateUI);
    CurrencyChanged.Raise(shouldUpdateUI);
}

void EconomyFunctionsLocal::DecrementPlayersBalance(Enums::Currency currency, int amount,
                                                    bool shouldUpdateUI) {
    if (RefusedNegative("a decrement", currency, amount)) return;
    auto* wallet = Wallet("a decrement", currency);
    if (!wallet) return;
    if (App::inst) {
        const int* balance = wallet->Find(currency);
        // A balance of 30 less 50 gives -20, stored as 0, while 50 is reported as spent. A missing
        // entry is stored as 0 too. Negating amount cannot overflow, as negative amounts were
        // refused above.
        wallet->Set(currency,
                    balance ? std::max(CoreExtensionMethods::SaturatingAdd(*balance, -amount), 0) : 0);
    }
    AnalyticsFront::LogSpentVirtualCurrency(currency, amount);
    UpdateAnalytic(currency);
    CurrencySubtracted.Raise(shouldUpdateUI);
    CurrencyChanged.Raise(shouldUpdateUI);
}

void EconomyFunctionsLocal::SetPlayersBalance(Enums::Currency currency, int balance, bool shouldUpdateUI) {
    auto* wallet = Wallet("a set", currency);
    if (!wallet) return;
    wallet->Set(currency, std::max(balance, 0));
    // Only the user property is reported: a set is neither a gain nor a spend, and the old balance
    // is not compared.
    UpdateAnalytic(currency);
    CurrencySet.Raise(shouldUpdateUI);
    CurrencyChanged.Raise(shouldUpdateUI);
}

void EconomyFunctionsLocal::UpdateAnalytic(Enums::Currency currency) {
    engine::JsonValue property = engine::JsonValue::object();
    property[NameOf(currency)] = GetCurrency(currency);
    ServiceDoors::analytics().SetUserProperties(property);
}

std::string EconomyFunctionsLocal::Amount(int value) {
    return engine::Strings::FormatNumber(static_cast<std::int64_t>(value),
                                         engine::Culture::Get(ServiceDoors::device().cultureName()));
}

// Clears the listeners only; the balances belong to the profile and stay as they are.
void EconomyFunctionsLocal::ResetStatics() {
    CurrencyAdded.Clear();
    CurrencySubtracted.Clear();
    CurrencySet.Clear();
    CurrencyChanged.Clear();
}

}  // namespace Nilo
