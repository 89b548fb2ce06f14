/*
 * Checks the wallet calls of EconomyFunctionsLocal and the on-screen counters that follow them.
 * The fixture puts fake services behind the doors, creates the App object and a fresh profile, and
 * subscribes to the four currency events. A test then changes a currency and compares up to three
 * traces: the balance in the profile's map, the currency events recorded by the fake app services,
 * and the journal of raised events. Most rules sit in one table run through a single parameterised
 * body; the separate tests cover a missing profile, a missing App object, number formatting,
 * counters and the delayed save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeDeviceInfo.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "player/CurrencyUpdate.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"

namespace {

using engine::services::ServiceDoors;
using Nilo::App;
using Nilo::EconomyFunctionsLocal;
using Currency = Nilo::Enums::Currency;

// The application object with recording analytics doors, and a loaded profile whose wallet the
// test fills; every wallet event is written into one journal.
class WalletTest : public testing_support::EngineTest {
protected:
    // The fakes go in before App is created, so anything it reports while starting lands in them.
    // Clearing the recorded events comes last for the same reason: a test then sees only what it
    // caused itself.
    WalletTest() {
        ServiceDoors::Set(analytics);
        ServiceDoors::Set(appServices);
        ServiceDoors::Set(device);
        appServices->collecting = true;
        app = engine::GameObject::Create("App")->AddComponent<App>();
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        // Emptied so that a case without a start balance really begins with no entry, whatever a
        // new profile holds.
        wallet().Clear();
        Listen(EconomyFunctionsLocal::CurrencyAdded, "added");
        Listen(EconomyFunctionsLocal::CurrencySubtracted, "subtracted");
        Listen(EconomyFunctionsLocal::CurrencySet, "set");
        Listen(EconomyFunctionsLocal::CurrencyChanged, "changed");
        appServices->events.clear();
    }

    // The name is taken by value and copied into the handler, because the handler runs long after
    // this call. A raise with false is journaled with a suffix, so "added (quiet)" and "added"
    // compare as different entries.
    void Listen(EconomyFunctionsLocal::CurrencyEvents& event, std::string name) {
        subscriptions_.push_back(event.Subscribe(
            [this, name](bool update) { journal.push_back(name + (update ? "" : " (quiet)")); }));
    }

    // The currency events sent to the app services, as "name amount".
    std::vector<std::string> CurrencyEvents() const {
        std::vector<std::string> sent;
        // Both parameters are expected on each recorded event, with the value held as a number. An
        // increment of 15 gold notes gives "earn_virtual_currency gold_notes 15".
        for (const auto& e : appServices->events)
            sent.push_back(e.name + " " + e.parameters["virtual_currency_name"].get<std::string>() + " " +
                           std::to_string(e.parameters["value"].get<int>()));
        return sent;
    }

    // Gives the live map inside the profile, so writing through it bypasses the economy functions:
    // no analytics, no events. It dereferences the profile and must not be called after a test has
    // reset it.
    Nilo::OrderedMap<Currency, int>& wallet() { return App::m_PlayerProfile->_PlayerEconomy; }

    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    std::shared_ptr<engine::services::FakeAppServices> appServices =
        std::make_shared<engine::services::FakeAppServices>();
    std::shared_ptr<engine::services::FakeDeviceInfo> device =
        std::make_shared<engine::services::FakeDeviceInfo>();
    engine::Ref<App> app;
    // Kept in the order of raising, so a comparison checks the sequence as well as the set of
    // events.
    std::vector<std::string> journal;

private:
    // Held by the fixture so that the handlers stay subscribed for the whole test.
    std::vector<engine::Subscription> subscriptions_;
};

enum class Op { Increment, Decrement, Set, Get };

// One row: a starting balance, one operation on gold notes, and the balance, analytics and journal
// expected afterwards.
struct WalletCase {
    const char* name;
    std::optional<int> start;  // nothing: the wallet has no entry
    Op op;
    int amount;
    bool shouldUpdateUI;
    // Expected in the map afterwards; for Get it is also the value the call must return.
    int balance;
    std::vector<std::string> sent;  // currency events
    std::vector<std::string> events;
};

// Lets a failing case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const WalletCase& c) {
    return out << c.name;
}

// The balance is clamped while the analytics carry the amount asked for. 2147483000 + 1000 would
// pass the int maximum, so 2147483647 is stored and 1000 reported; 20 - 30 stores 0 and reports
// 30. A negative increment or decrement does nothing at all, whereas a negative Set stores 0 and
// still raises its events. Set sends no currency event in either row.
const WalletCase kWalletCases[] = {
    {"IncrementAdds",
     20,
     Op::Increment,
     15,
     true,
     35,
     {"earn_virtual_currency gold_notes 15"},
     {"added", "changed"}},
    {"IncrementCreatesTheEntry",
     std::nullopt,
     Op::Increment,
     7,
     true,
     7,
     {"earn_virtual_currency gold_notes 7"},
     {"added", "changed"}},
    {"QuietIncrementTellsTheListeners",
     5,
     Op::Increment,
     1,
     false,
     6,
     {"earn_virtual_currency gold_notes 1"},
     {"added (quiet)", "changed (quiet)"}},
    {"IncrementSaturates",
     2147483000,
     Op::Increment,
     1000,
     true,
     2147483647,
     {"earn_virtual_currency gold_notes 1000"},
     {"added", "changed"}},
    {"NegativeIncrementIsIgnored", 20, Op::Increment, -5, true, 20, {}, {}},
    {"DecrementTakes",
     50,
     Op::Decrement,
     30,
     true,
     20,
     {"spend_virtual_currency gold_notes 30"},
     {"subtracted", "changed"}},
    {"DecrementStopsAtZeroButReportsTheFullSpend",
     20,
     Op::Decrement,
     30,
     true,
     0,
     {"spend_virtual_currency gold_notes 30"},
     {"subtracted", "changed"}},
    {"DecrementOfAMissingEntryLeavesZero",
     std::nullopt,
     Op::Decrement,
     4,
     true,
     0,
     {"spend_virtual_currency gold_notes 4"},
     {"subtracted", "changed"}},
    {"NegativeDecrementIsIgnored", 20, Op::Decrement, -5, true, 20, {}, {}},
    {"SetReplaces", 20, Op::Set, 99, true, 99, {}, {"set", "changed"}},
    {"NegativeSetStoresZero", 20, Op::Set, -5, true, 0, {}, {"set", "changed"}},
    {"GetOfAMissingEntryAddsZeroQuietly", std::nullopt, Op::Get, 0, true, 0, {}, {}},
};

class WalletCases : public WalletTest, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletCases, ChangeAnalyticsThenEvents) {
    const auto& c = GetParam();
    // Written straight into the map, so the starting balance itself leaves no trace in the journal
    // or the analytics.
    if (c.start) wallet().Set(Currency::GOLD_NOTES, *c.start);
    switch (c.op) {
        case Op::Increment:
            EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, c.amount, c.shouldUpdateUI);
            break;
        case Op::Decrement:
            EconomyFunctionsLocal::DecrementPlayerCurrency(Currency::GOLD_NOTES, c.amount, c.shouldUpdateUI);
            break;
        case Op::Set:
            EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, c.amount, c.shouldUpdateUI);
            break;
        case Op::Get:
            EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), c.balance);
            break;
    }
    // Fatal on failure, because the next line dereferences what Find returns. For Get it also
    // shows that reading a missing entry creates it.
    ASSERT_TRUE(wallet().Contains(Currency::GOLD_NOTES));
    EXPECT_EQ(*wallet().Find(Currency::GOLD_NOTES), c.balance);
    EXPECT_EQ(CurrencyEvents(), c.sent);
    EXPECT_EQ(journal, c.events);
    // The user property is compared only where the operation wrote a balance: it raised events, or
    // it had to create the entry. The ignored negative amounts do neither, and their start value
    // of 20 went in behind the functions' back.
    if (!c.events.empty() || !c.start) {
        EXPECT_EQ(analytics->userProperties["GOLD_NOTES"], c.balance)
            << "the user property follows the balance";
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, WalletCases, ::testing::ValuesIn(kWalletCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, ListenersReadTheNewBalanceAndTheChangeComesLast) {
    wallet().Set(Currency::CLOVER, 10);
    std::vector<int> seen;
    // Reads the balance from inside the event: 10 + 5 must already be 15, so the wallet is written
    // before the event is raised.
    auto added = EconomyFunctionsLocal::CurrencyAdded.Subscribe(
        [&](bool) { seen.push_back(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER)); });
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, 5, true);
    EXPECT_EQ(seen, std::vector<int>{15});
    EXPECT_EQ(journal, (std::vector<std::string>{"added", "changed"}));
}

TEST_F(WalletTest, WithoutAProfileNothingChangesAndNothingIsRaised) {
    // From here on wallet() has nothing to point at, so the checks go through GetCurrency, the
    // journal and the log.
    App::m_PlayerProfile.reset();
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::TICKETS, 5, true);
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::TICKETS, 5, true);
    EconomyFunctionsLocal::DecrementPlayerCurrency(Currency::TICKETS, 5, true);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::TICKETS), 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(CurrencyEvents().empty());
    EXPECT_TRUE(log.Contains("without a loaded profile", engine::LogLevel::Error));
}

TEST_F(WalletTest, WithoutTheApplicationObjectASpendIsReportedButNotTaken) {
    wallet().Set(Currency::PENCIL, 8);
    // Only the App object goes; the profile is static and stays, which is why wallet() still
    // works. The balance remains 8, not 5, yet the spend of 3 is reported and both events are
    // raised.
    engine::DestroyImmediate(app->gameObject());
    EconomyFunctionsLocal::DecrementPlayerCurrency(Currency::PENCIL, 3, true);
    EXPECT_EQ(*wallet().Find(Currency::PENCIL), 8);
    EXPECT_EQ(CurrencyEvents(), std::vector<std::string>{"spend_virtual_currency pencil 3"});
    EXPECT_EQ(journal, (std::vector<std::string>{"subtracted", "changed"}));
}

TEST_F(WalletTest, ANewProfileGainsPencilOnFirstRead) {
    // The fixture emptied the wallet, so this read is what adds the zero that the serialized
    // profile must then contain.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), 0);
    EXPECT_NE(engine::Json::Dump(App::m_PlayerProfile->Serialize()).find("\"PENCIL\":0"), std::string::npos);
}

TEST_F(WalletTest, AmountsAreGroupedInTheDevicesCulture) {
    EXPECT_EQ(EconomyFunctionsLocal::Amount(12345), "12,345");
    EXPECT_EQ(EconomyFunctionsLocal::Amount(0), "0");
    // Changed between two calls to show that the culture is looked up for each formatting, not
    // remembered from the first one.
    device->culture = "de-DE";
    EXPECT_EQ(EconomyFunctionsLocal::Amount(1234567), "1.234.567");
}

// A counter on a text, as the hub's top bar carries them.
engine::Ref<Nilo::CurrencyUpdate> Counter(Currency type, bool updateOnEnable, const char* authored) {
    auto* object = engine::GameObject::Create("Counter");
    // Kept inactive until the text and both fields are set. The counter reads its settings when it
    // is enabled, so activating earlier would show the balance of the wrong type or overwrite the
    // authored text.
    object->SetActive(false);
    object->AddComponent<engine::Text>()->SetText(authored);
    auto* counter = object->AddComponent<Nilo::CurrencyUpdate>();
    counter->_Type = type;
    counter->_UpdateOnEnable = updateOnEnable;
    object->SetActive(true);
    return counter;
}

std::string TextOf(const engine::Ref<Nilo::CurrencyUpdate>& counter) {
    return counter->GetComponent<engine::Text>()->text();
}

TEST_F(WalletTest, CountersShowTheBalanceAndFollowOnlyChangesThatUpdateTheDisplay) {
    wallet().Set(Currency::GOLD_NOTES, 12345);
    auto gold = Counter(Currency::GOLD_NOTES, true, "-");
    auto tickets = Counter(Currency::TICKETS, false, "authored");
    EXPECT_EQ(TextOf(gold), "12,345");
    EXPECT_EQ(TextOf(tickets), "authored");

    // The balance is now 12445, but a change raised with false leaves the text at "12,345".
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, 100, false);
    EXPECT_EQ(TextOf(gold), "12,345") << "a fly-in counts the display up itself";
    EXPECT_EQ(TextOf(tickets), "authored");

    // A change of tickets also brings gold up to date: a counter rereads its own balance on a
    // displayed change of another currency, so gold jumps to 12345 + 100. The tickets counter did
    // not fill itself on enable and shows a balance for the first time here.
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::TICKETS, 3, true);
    EXPECT_EQ(TextOf(gold), "12,445");
    EXPECT_EQ(TextOf(tickets), "3");

    gold->gameObject()->SetActive(false);
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, 7, true);
    EXPECT_EQ(TextOf(gold), "12,445") << "a hidden counter does not listen";
    // Enabling rereads the balance because this counter was made with updateOnEnable, so the
    // missed change to 7 appears now.
    gold->gameObject()->SetActive(true);
    EXPECT_EQ(TextOf(gold), "7");
}

TEST_F(WalletTest, EachChangeSavesOneRealSecondLater) {
    int saves = 0;
    auto count = App::AnyFinalSaves.Subscribe([&] { ++saves; });
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, 1, true);
    // 0.9 seconds is still inside the delay; the further 0.2 brings the total to 1.1 and the
    // single save happens.
    StepSeconds(0.9);
    EXPECT_EQ(saves, 0);
    StepSeconds(0.2);
    EXPECT_EQ(saves, 1);
}

}  // namespace
