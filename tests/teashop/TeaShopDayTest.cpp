// A tea-shop day's rules: its numbers by day, the same day played twice, winning, losing and
// continuing with the stub serve, the kitchen's saved levels and their purchases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TeaShopTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/system/StaticResets.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/AdManager.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"
#include "teashop/CookingController.h"
#include "teashop/CustomerOrder.h"
#include "teashop/KitchenContent.h"
#include "teashop/UpgradeManager.h"

namespace {

using namespace teashop_test;
using namespace Nilo;
using testing_support::RealGameTest;
using Currency = Enums::Currency;
constexpr Enums::MainGames kGame = Enums::MainGames::VodirivAdiro_Boba;

// An unset reference counts as not showing, and so does an object that is active itself under an
// inactive parent.
bool Showing(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Checks the formulas without starting a game. The customer count is random and gets ranges;
// spacing, difficulty and seats depend on the day alone and get exact values.
TEST(TeaShopDayNumbersTest, CustomersSpacingPatienceAndSeatsByDay) {
    engine::StaticResets::ResetAll();
    for (int day = 1; day <= 300; ++day) {
        // The count draws from the global generator, so it is a fixed number for a day only when
        // the generator is seeded first, as is done again before the second call.
        engine::Random::InitState(day);
        const int c = LevelController::CustomersForDay(day);
        engine::Random::InitState(day);
        EXPECT_EQ(LevelController::CustomersForDay(day), c) << "the same day, the same count";
        if (day == 1) {
            EXPECT_EQ(c, 2);
        }
        if (day >= 2 && day <= 5) {
            EXPECT_GE(c, 3) << day;
            EXPECT_LE(c, 7) << day;
        }
        // From day 6 the range is 5 to 20; the upper limit below holds for the early days too.
        if (day >= 6) {
            EXPECT_GE(c, 5) << day;
        }
        EXPECT_LE(c, 20) << day;
        const int items = LevelController::ItemsPerOrder(day);
        EXPECT_GE(items, 1);
        // This is the same limit that the random orders keep: two items up to day 20 and three
        // afterwards.
        EXPECT_LE(items, day <= 20 ? 2 : 3) << day;
    }
    struct Case {
        int day;
        float spawnSeconds, difficulty;
        int seats;
    };
    // The rows sit on both sides of a step. The spacing fits 10 seconds less one for every ten
    // full days, down to 3: day 69 gives 10 - 6 = 4 and day 70 gives 3. Seats go up on days 4 and
    // 13, and the difficulty stands at 5 from day 35.
    const Case cases[] = {
        {1, 10, 0, 1}, {3, 10, 0, 1}, {4, 10, 0, 2}, {9, 10, 0, 2}, {10, 9, 0, 2},
        {12, 9, 0, 2}, {13, 9, 0, 3}, {19, 9, 0, 3}, {20, 8, 0, 3}, {26, 8, 2, 3},
        {35, 7, 5, 3}, {36, 7, 5, 3}, {69, 4, 5, 3}, {70, 3, 5, 3}, {500, 3, 5, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LevelController::SpawnSeconds(c.day), c.spawnSeconds) << c.day;
        EXPECT_FLOAT_EQ(LevelController::DifficultyForDay(c.day), c.difficulty) << c.day;
        EXPECT_EQ(LevelController::SeatsForDay(c.day), c.seats) << c.day;
    }
}

// Plays days in the real game. The tests often write the day's counters directly, which brings it
// close to its end without serving a whole day.
class TeaShopDayTest : public RealGameTest {
protected:
    // Valid while the shop is open. Instance() is null after leaving, and a retry builds the day
    // again, so the result should be fetched anew and not kept across either.
    LevelController& Day() { return *LevelController::Instance(); }
    // The hub, then day `day` of the tea shop on its start panel.
    void OpenDay(int day) {
        game.StartToHub();
        SkipLessons();
        // Set after the hub is up and before the shop opens, because the shop opens on the stored
        // level.
        GameLevelController::SetLevel(kGame, day);
        ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    }
    // The day runs with nobody served until it is won or lost.
    bool StepToTheEnd(double limit = 400) {
        // The lose panel and the completed flag are the two ways a day can end; waiting for both
        // avoids running to the limit when the other one comes. False means that neither came in
        // time.
        return game.StepUntil([this] { return Day().GetCompletedLevel() || Showing(Day()._Lose); }, limit);
    }
    // Has to be written before the game starts, as OpenDay does that. The ids let the ad manager
    // reach the state where a rewarded ad is ready.
    void SetAdUnits() {
        std::ofstream(game.DataFile("services.json"))
            << R"({"ad_interstitial_unit_id":"0a1b2c3d4e5f6071","ad_rewarded_unit_id":"8192a3b4c5d6e7f8"})";
    }
};

// The day seeds the generator that the whole game shares. The test checks both sides of that:
// equal days give equal customers, and leaving restores the state the rest of the game was using.
TEST_F(TeaShopDayTest, OneDayPlayedTwiceHasTheSameCustomersAndOrdersAndGivesTheGeneratorBack) {
    game.StartToHub();
    SkipLessons();
    // The map's bees, butterflies and weathers draw from the same generator whenever the map
    // shows; they rest here, so only the tea shop's draws count.
    testing_support::UiDriver::Find("Map/Ambience")->SetActive(false);
    testing_support::UiDriver::Find("Main Camera/Weather")->SetActive(false);
    GameLevelController::SetLevel(kGame, 25);
    // Seeding and then drawing once puts the generator in the middle of a sequence, so giving back
    // a freshly seeded state would not pass for giving back the old one.
    engine::Random::InitState(4242);
    (void)engine::Random::Range(0, 100);
    const auto before = engine::Random::state();
    ASSERT_TRUE(OpenTeaShop(game));

    // Holds copies of names and container lists, because the customers themselves do not outlast
    // the rebuild between two runs.
    struct Seen {
        int count;
        std::vector<std::string> kinds;
        std::vector<std::vector<ContainerType>> orders;
    };
    // Records the first three customers of the day now open. Fatal assertions cannot be used in a
    // lambda that returns a value, so a failure gives a short record, which the size check on the
    // first run catches.
    auto play = [&] {
        Seen seen{Day().customersToSpawnToday, {}, {}};
        if (!StartDay(game)) return seen;
        for (int i = 0; i < 3; ++i) {
            // Nobody is served meanwhile. Day 25 has three seats and 8 seconds between customers,
            // so three can be present together and index i is the next arrival.
            if (!game.StepUntil(
                    [&] { return static_cast<int>(CustomerManager::Instance()->activeCustomers.size()) > i; },
                    30))
                break;
            const auto& customer = CustomerManager::Instance()->activeCustomers[static_cast<std::size_t>(i)];
            seen.kinds.push_back(customer->data->customerName);
            seen.orders.push_back(CustomerOrder::GetContainerTypesInOrder(customer->currentOrder));
        }
        return seen;
    };
    // The shared last food, tea and ice carry over between orders: each run starts from the same.
    CustomerOrder::ResetStatics();
    const Seen first = play();
    ASSERT_EQ(first.kinds.size(), 3u);
    // Retry (through the lost-level pipeline) and a plain rebuild, twice.
    for (bool analytic : {true, false, false}) {
        Day().TryAgain(analytic);
        // The retry needs some frames to build the day again; afterwards the instance is checked
        // before play() uses it.
        game.StepSeconds(1);
        ASSERT_NE(LevelController::Instance(), nullptr);
        CustomerOrder::ResetStatics();
        const Seen again = play();
        EXPECT_EQ(again.count, first.count);
        EXPECT_EQ(again.kinds, first.kinds);
        EXPECT_EQ(again.orders, first.orders);
    }
    Day().GoBack();
    game.StepSeconds(1);
    ASSERT_EQ(LevelController::Instance(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Compared after all four runs and the return to the hub, so draws made by any of them would
    // show.
    EXPECT_TRUE(engine::Random::state() == before) << "the generator is given back as it was found";
}

// Day 1 has two customers. One serve must not be enough for the target of 4, and the second has to
// win the day.
TEST_F(TeaShopDayTest, DayOneIsWonAtFourHeartsAndSavedAtOnce) {
    OpenDay(1);
    EXPECT_EQ(Day().HeartTarget(), 4);
    ASSERT_TRUE(StartDay(game));
    ASSERT_TRUE(StubServe(game, 1));
    EXPECT_FALSE(Day().GetCompletedLevel());
    ASSERT_TRUE(StubServe(game, 1));
    ASSERT_TRUE(game.StepUntil([this] { return Day().GetCompletedLevel(); }, 10));
    EXPECT_GE(Day().heartsReceived, 4);
    // Read from disk straight after the win, with no further frames, so a save put off until later
    // would be missed. The stored level is the next day to play, hence 2.
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ((*profile)["_MainGameData"]["VodirivAdiro_Boba"]["Level"], 2);
}

// A win by a full bar must not wait for the remaining customers: those seated leave and the
// spawning stops.
TEST_F(TeaShopDayTest, ADayWhoseBarFillsWhileCustomersWaitIsWonAtOnceAndNobodyElseComes) {
    // Day 9: two seats, and nothing new to announce.
    OpenDay(9);
    ASSERT_TRUE(StartDay(game)) << game.VisibleTextList();
    // One heart short of the target, so a single serve fills the bar.
    Day().heartsReceived = Day().HeartTarget() - 1;
    // The second customer sits down while the first still waits.
    ASSERT_TRUE(StubServe(game, 11));
    ASSERT_TRUE(game.StepUntil([this] { return Day().GetCompletedLevel(); }, 5));
    // Exactly two have come and more are due, which shows that the win did not come from running
    // out of customers.
    ASSERT_EQ(Day().customersSpawnedToday, 2);
    ASSERT_GT(Day().customersToSpawnToday, 2);
    // Customers on day 9 are 10 seconds apart, so 15 seconds would be enough for a third to appear
    // if the spawning went on.
    game.StepSeconds(15);
    EXPECT_EQ(CustomerManager::Instance()->GetCurrentCustomers(), 0) << "the waiting customer walked away";
    EXPECT_EQ(Day().customersSpawnedToday, 2);
}

// Nobody is served, so the day ends when its customers have gone. 49 of 50 hearts lose and 50 win:
// reaching the target is enough.
TEST_F(TeaShopDayTest, TheEndOfTheCustomersDecidesOnHearts) {
    struct Case {
        int hearts;  // given before the last customer leaves, of a target of 50
        bool won;
    };
    for (const Case& c : {Case{49, false}, Case{50, true}}) {
        OpenDay(1);
        // The target is the total less the number of customers, so adding the customers back
        // leaves exactly 50.
        Day().totalHearts = Day().customersToSpawnToday + 50;
        ASSERT_TRUE(StartDay(game));
        Day().heartsReceived = c.hearts;
        ASSERT_TRUE(StepToTheEnd());
        EXPECT_EQ(Day().GetCompletedLevel(), c.won) << c.hearts;
        EXPECT_EQ(Showing(Day()._Lose), !c.won) << c.hearts;
        // Ends this game so that the next row can open the same day afresh.
        game.CloseWindow();
    }
}

// Each row loses a day and looks at which of two panels comes up: the one offering a continue or
// the plain loss. An offer can come from an ad or from clovers.
TEST_F(TeaShopDayTest, TheContinuePanelByBarAdAndClovers) {
    struct Case {
        float bar;
        bool lostBefore, ad;
        int clovers;
        bool offered;
    };
    // With an ad ready, a bar of 0.9 gets the offer, 0.85 does not, and neither does a day lost
    // before. Without an ad, 199 and 200 clovers get none, though 200 is the price of a continue,
    // while 201 do, even on a day lost before.
    const Case cases[] = {
        {0.9f, false, true, 0, true},   {0.85f, false, true, 0, false}, {0.9f, true, true, 0, false},
        {0.9f, false, false, 0, false}, {0, false, false, 199, false},  {0, false, false, 200, false},
        {0, true, false, 201, true},
    };
    for (const Case& c : cases) {
        // The rows share one data folder, so a row without ads has to remove the file an earlier
        // row wrote.
        if (c.ad)
            SetAdUnits();
        else
            std::filesystem::remove(game.DataFile("services.json"));
        OpenDay(1);
        const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
        // The player's starting balance is not assumed; it is moved up or down to the row's exact
        // number.
        if (clovers > c.clovers)
            EconomyFunctionsLocal::DecrementPlayerCurrency(Currency::CLOVER, clovers - c.clovers, true);
        if (clovers < c.clovers)
            EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, c.clovers - clovers, true);
        // The ad loads in the background. Without this wait the day could end before it is ready,
        // and the row would test the case without an ad.
        if (c.ad) {
            ASSERT_TRUE(
                game.StepUntil([] { return Services::Ads::AdManager::GetInstance().IsRewardReady(); }, 10));
        }
        // Makes the target 100, so that a bar of 0.9 is simply 90 hearts.
        Day().totalHearts = Day().customersToSpawnToday + 100;
        Day().lostOnce = c.lostBefore;
        ASSERT_TRUE(StartDay(game));
        Day().heartsReceived = static_cast<int>(c.bar * 100);
        ASSERT_TRUE(StepToTheEnd());
        // Names the row in a failure message, since the loop runs the same lines for all of them.
        const std::string row = std::to_string(c.bar) + " ad " + std::to_string(c.ad) + " clovers " +
                                std::to_string(c.clovers) + " lost " + std::to_string(c.lostBefore);
        EXPECT_EQ(Showing(Day()._LoseContinue), c.offered) << row;
        EXPECT_EQ(Showing(Day()._FullLose), !c.offered) << row;
        // The lose panel must not leave the game time stopped.
        EXPECT_EQ(engine::Time::timeScale(), 1) << row;
        game.CloseWindow();
    }
}

// Follows the target through two continues: 9 - 3 = 6 at the start, 3 after the first and 0 after
// the second, which is raised to 1 so that the day can still be won.
TEST_F(TeaShopDayTest, PayingForAContinueBringsThreeMoreAndTwoContinuesLeaveAWinnableBar) {
    OpenDay(1);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, 500, true);
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    // A three-customer day.
    Day().customersToSpawnToday = 3;
    Day().totalHearts = 9;
    ASSERT_TRUE(StartDay(game));
    // With no hearts and no ad, the added clovers are what brings the offer.
    ASSERT_TRUE(StepToTheEnd());
    ASSERT_TRUE(Showing(Day()._LoseContinue));
    ASSERT_TRUE(game.ui().Tap(std::string(kScreen) + "/Lose/Continue/Clovers")) << game.VisibleTextList();
    game.StepSeconds(0.5);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers - 200);
    EXPECT_FALSE(Showing(Day()._Lose));
    EXPECT_EQ(Day().customersToSpawnToday, 6);
    // The spawn timer had run out: the first of the three comes at once.
    EXPECT_EQ(Day().customersSpawnedToday, 4);
    EXPECT_TRUE(game.SeesText("2")) << "two more to come: " << game.VisibleTextList();
    // The second continue is taken directly, without a second loss and payment.
    Day().ContinueUsed();
    // 9 hearts less 3 customers less 3 a continue: nothing is left, the bar still fills at one.
    EXPECT_EQ(Day().HeartTarget(), 1);
    ASSERT_TRUE(StubServe(game, 1));
    EXPECT_TRUE(game.StepUntil([this] { return Day().GetCompletedLevel(); }, 10));
}

// A customer on the way out can still be handed an order. It must earn nothing, and being told to
// leave twice must count as leaving once.
TEST_F(TeaShopDayTest, AnOrderDeliveredToALeavingCustomerPaysNoHearts) {
    OpenDay(1);
    ASSERT_TRUE(StartDay(game));
    // The seat has to be taken first, as there is nobody to send away before that.
    ASSERT_TRUE(game.StepUntil([] { return WaitingCustomer() != nullptr; }, 30));
    engine::Ref<Customer> customer(WaitingCustomer());
    CustomerManager::Instance()->MakeCustomerLeave(*customer);
    // The repeated call would lower the customer count a second time if leaving were not
    // remembered.
    CustomerManager::Instance()->MakeCustomerLeave(*customer);
    ServeWholeOrder(*customer);
    game.StepSeconds(3);
    EXPECT_EQ(Day().heartsReceived, 0);
    EXPECT_EQ(CustomerManager::Instance()->GetCurrentCustomers(), 0) << "left once";
}

// The pause works by setting the global time scale to 0, which outlives the shop's screen; left at
// 0 it would also stop the hub.
TEST_F(TeaShopDayTest, LeavingAPausedDayLeavesTheHubRunning) {
    OpenDay(9);
    ASSERT_TRUE(StartDay(game)) << game.VisibleTextList();
    ASSERT_TRUE(game.ui().Tap(std::string(kScreen) + "/Hud/Pause"));
    game.StepSeconds(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(game.TapText("Quit")) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_EQ(LevelController::Instance(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// News comes in pages, the new customer first and the equipment next. "Next" leads on and "Okay"
// on the last page closes the popup and lets the time run.
TEST_F(TeaShopDayTest, TheDaysNewEquipmentAndCustomersAreAnnouncedOnceOnThisDevice) {
    // Day 8: the apple box and Pip.
    OpenDay(8);
    EXPECT_TRUE(game.SeesText("Next")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Pip")) << game.VisibleTextList();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits under the popup";
    ASSERT_TRUE(game.TapText("Next"));
    game.StepSeconds(0.3);
    EXPECT_TRUE(game.SeesText("Okay")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Apple Bits")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Okay"));
    game.StepSeconds(0.3);
    EXPECT_FALSE(game.SeesText("Okay"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // A rebuilt day starts with a new screen, so silence here means that the announcement is
    // remembered outside it.
    Day().TryAgain(false);
    game.StepSeconds(1);
    EXPECT_FALSE(game.SeesText("Next")) << "shown once: " << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("Okay"));
    ASSERT_TRUE(StartDay(game));
}

// Buying through the upgrade handler must either take the price and raise the level by one, or
// change neither.
TEST_F(TeaShopDayTest, PurchasesTakeTheExactPriceOfANextLevelThatExists) {
    OpenDay(1);
    auto upgrades = UpgradeManager::Instance();
    ASSERT_NE(upgrades, nullptr);
    const auto cups = KitchenContent::EquipmentFor(ContainerType::Cups);
    const auto waffle = KitchenContent::EquipmentFor(ContainerType::Waffle);
    ASSERT_TRUE(cups && waffle);
    // Sets the gold to an exact amount by adding or taking the difference.
    auto setGold = [](int gold) {
        const int have = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
        if (have > gold)
            EconomyFunctionsLocal::DecrementPlayerCurrency(Currency::GOLD_NOTES, have - gold, true);
        if (have < gold)
            EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, gold - have, true);
    };
    struct Case {
        const char* what;
        ContainerType type;
        int level, gold, levelAfter, goldAfter;
    };
    // Levels count from 0, so the highest is one less than their number.
    const int top = cups->Levels() - 1;
    // With exactly the price of level 1 the cups go from 0 to 1 and no gold is left; with one note
    // less both stay. A stored level of 7 is past the top and is neither raised nor corrected, and
    // the waffle is still locked on day 1, so no amount of gold buys it.
    const Case cases[] = {
        {"exact price", ContainerType::Cups, 0, cups->upgradeCosts[1], 1, 0},
        {"one short", ContainerType::Cups, 0, cups->upgradeCosts[1] - 1, 0, cups->upgradeCosts[1] - 1},
        {"top level", ContainerType::Cups, top, 100000, top, 100000},
        {"stored past the top", ContainerType::Cups, 7, 100000, 7, 100000},
        {"locked", ContainerType::Waffle, 0, 100000, 0, 100000},
    };
    for (const Case& c : cases) {
        // Level and gold are both set for each row, so a purchase in one row does not carry over
        // to the next.
        CookingController::SetContainerUpgrade(c.type, c.level);
        setGold(c.gold);
        upgrades->HandleUpgradeButton(c.type);
        EXPECT_EQ(CookingController::GetContainerUpgrade(c.type), c.levelAfter) << c.what;
        EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), c.goldAfter) << c.what;
    }
}

// Uses no running game: it reads saved sections into a progress object, then checks how stored
// levels are turned into usable indexes.
TEST(TeaShopSectionTest, TheSavedSectionIsReadLevelByLevel) {
    engine::StaticResets::ResetAll();
    engine::LogCapture log;
    struct Case {
        const char* json;
        int cups;  // the stored level of Cups afterwards (it starts at 2)
        const char* logged;
    };
    // Cups start at 2, so a refused value is told apart from an accepted 1. A 9 is accepted
    // although it is above the top level, because reading keeps the number and its use limits it.
    // Fractions, quoted numbers and unknown names are refused one by one.
    const Case cases[] = {
        {R"({"ContainerUpgrades": {"Cups": 1}})", 1, nullptr},
        {R"({"ContainerUpgrades": {"Cups": 9}})", 9, nullptr},
        {R"({"ContainerUpgrades": {"Cups": 1.5}})", 2, "not a whole number"},
        {R"({"ContainerUpgrades": {"Cups": "1"}})", 2, "not a whole number"},
        {R"({"ContainerUpgrades": {"Straws": 1}})", 2, "Unknown ContainerType"},
        {R"({"ContainerUpgrades": {"10": 1}})", 2, "Unknown ContainerType"},
        {R"({"Other": 1})", 2, nullptr},
        {R"([1, 2])", 2, "empty or invalid"},
    };
    for (const Case& c : cases) {
        log.Clear();
        CookingProgress progress;
        progress.ContainerUpgrades[ContainerType::Cups] = 2;
        progress.Deserialize(engine::Json::Parse(c.json).value);
        EXPECT_EQ(progress.ContainerUpgrades[ContainerType::Cups], c.cups) << c.json;
        // A row without a message makes no claim about the log.
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.json;
        }
        // The unknown names "Straws" and "10" must not add entries, and a section naming one
        // container must not remove the others.
        EXPECT_EQ(progress.ContainerUpgrades.size(), 18u);
    }
    // A merge hands the section over again; a text without one takes nothing away.
    CookingProgress progress;
    progress.Reload(engine::Json::Parse(R"({"ContainerUpgrades": {"Milk": 1}})").value);
    EXPECT_EQ(progress.ContainerUpgrades[ContainerType::Milk], 1);
    // An empty value stands for a text without the section, and the level read just before has to
    // survive it.
    progress.Reload(engine::JsonValue());
    EXPECT_EQ(progress.ContainerUpgrades[ContainerType::Milk], 1);
    // Out of range: the stored number stays, the index is clamped and logged once.
    log.Clear();
    CookingController::SetContainerUpgrade(ContainerType::Cups, 9);
    // With three levels the indexes run from 0 to 2, so 9 becomes 2. The same question is asked
    // twice to show that the second answer adds no warning.
    EXPECT_EQ(CookingController::LevelIndex(ContainerType::Cups, 3), 2);
    EXPECT_EQ(CookingController::LevelIndex(ContainerType::Cups, 3), 2);
    CookingController::SetContainerUpgrade(ContainerType::Milk, -4);
    // A negative level is raised to 0. The two warnings counted next are one for the cups and one
    // for the milk.
    EXPECT_EQ(CookingController::LevelIndex(ContainerType::Milk, 2), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(CookingController::GetContainerUpgrade(ContainerType::Cups), 9);
    // This test has no fixture to clean up after it, and the levels set above are static state.
    engine::StaticResets::ResetAll();
}

}  // namespace
