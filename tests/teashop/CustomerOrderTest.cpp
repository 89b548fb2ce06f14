// Orders: how they are built from the day, the customer's liking and the kitchen, and how drinks
// are matched.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/system/Random.h"
#include "platform/system/StaticResets.h"
#include "teashop/CustomerOrder.h"
#include "teashop/KitchenContent.h"

namespace {

using namespace Nilo;
using T = Topping;

// Builds a drink in one expression so that the tables below can list drinks as values. The
// toppings are taken by value and moved in, and leaving them out gives a drink with none.
TeaOrder Drink(TeaType tea, bool milk, int ice, std::vector<Topping> toppings = {}) {
    TeaOrder d;
    d.Tea = tea;
    d.RequiresMilk = milk;
    d.IceAmount = ice;
    d.Toppings = std::move(toppings);
    return d;
}

// The pointers lead into order.Items, so the order must outlive the result and its items must not
// change meanwhile. Foods are skipped and the drinks keep their order, which lets front() stand
// for the first drink.
std::vector<const TeaOrder*> Drinks(const CustomerOrder& order) {
    std::vector<const TeaOrder*> out;
    for (const auto& item : order.Items)
        if (const auto* d = std::get_if<TeaOrder>(&item)) out.push_back(d);
    return out;
}

class CustomerOrderTest : public ::testing::Test {
protected:
    // Orders read and change static state, so it is reset before each test and again afterwards,
    // when the next test must not inherit it.
    CustomerOrderTest() { engine::StaticResets::ResetAll(); }
    ~CustomerOrderTest() override { engine::StaticResets::ResetAll(); }
    // The order a customer of that day gets, as a customer draws it: the global generator seeded
    // with the day first.
    static CustomerOrder OrderOn(const CustomerData& data, int day) {
        // Seeding settles the random draws but not the last food, tea and ice that are shared
        // between orders, so the same day can still give a different order after other orders were
        // made.
        engine::Random::InitState(day);
        return CustomerOrder::GenerateRandomCustomerOrder(data, day);
    }
    // The main liking may be a tea or a topping box, and the tests below use both. Without a food
    // the customer has no liked food to put first.
    static CustomerData Liking(ContainerType main, std::optional<FoodItem> food = std::nullopt) {
        CustomerData data;
        data.customerName = "Test";
        data.preferenceTeaMain = main;
        data.preferenceFoodItem = food;
        return data;
    }
};

// Two drinks are equal when tea, milk, ice and the count of each topping agree, in whatever order
// the toppings were added. The score is a separate, graded answer for drinks that match in part.
TEST_F(CustomerOrderTest, DrinksMatchOnTeaMilkIceAndTheToppingsAsAMultiset) {
    struct Case {
        TeaOrder a, b;
        bool equal;
        int score;
    };
    // The scores fit 4 for the tea, 3 for the milk and 3 for the ice, plus 1 for each kind of
    // topping shared. Two apples and a lychee on both sides give 10 + 2 = 12; apple and lychee
    // against two apples share the apple alone and give 11.
    const Case cases[] = {
        {Drink(TeaType::Oolong, false, 0), Drink(TeaType::Oolong, false, 0), true, 10},
        {Drink(TeaType::Oolong, true, 1, {T::ToppingBox_Apple, T::ToppingBox_Apple, T::ToppingBox_Lychee}),
         Drink(TeaType::Oolong, true, 1, {T::ToppingBox_Lychee, T::ToppingBox_Apple, T::ToppingBox_Apple}),
         true, 12},
        {Drink(TeaType::Oolong, false, 0, {T::ToppingBox_Apple, T::ToppingBox_Lychee}),
         Drink(TeaType::Oolong, false, 0, {T::ToppingBox_Apple, T::ToppingBox_Apple}), false, 11},
        {Drink(TeaType::Oolong, false, 0), Drink(TeaType::Thai, false, 0), false, 6},
        {Drink(TeaType::Oolong, false, 0), Drink(TeaType::Oolong, true, 0), false, 7},
        {Drink(TeaType::Matcha, false, 0), Drink(TeaType::Matcha, false, 3), false, 7},
        {Drink(TeaType::Matcha, false, 3), Drink(TeaType::Thai, true, 0), false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreTeaOrdersEqual(c.a, c.b), c.equal);
        // Equality is asked both ways round, since a comparison that looked up the toppings of one
        // side alone could miss an extra one on the other.
        EXPECT_EQ(AreTeaOrdersEqual(c.b, c.a), c.equal);
        EXPECT_EQ(CompareTeaOrders(c.a, c.b), c.score);
    }
}

// Checks two things on the same orders: the drink that is asked for, and the flat list of
// containers needed to make it. The list is compared in order: cup, tea, milk, ice, then toppings.
TEST_F(CustomerOrderTest, TheFirstDaysHaveFixedOrdersAndEachOrderNamesItsContainers) {
    using C = ContainerType;
    struct Case {
        CustomerOrder order;
        TeaOrder drink;
        std::vector<C> containers;
    };
    const Case cases[] = {
        {CustomerOrder::GenerateSpecificOrderForLevel1(1),
         Drink(TeaType::Oolong, false, 0),
         {C::Cups, C::Tea_Oolong}},
        {CustomerOrder::GenerateSpecificOrderForLevel1(2),
         Drink(TeaType::Oolong, true, 0),
         {C::Cups, C::Tea_Oolong, C::Milk}},
        {CustomerOrder::GenerateSpecificOrderForLevel2(1),
         Drink(TeaType::Oolong, false, 1),
         {C::Cups, C::Tea_Oolong, C::IceBox}},
        {CustomerOrder::GenerateSpecificOrderForLevel3(1),
         Drink(TeaType::Oolong, false, 0, {T::ToppingBox_Tapioca}),
         {C::Cups, C::Tea_Oolong, C::ToppingBox_Tapioca}},
    };
    for (const Case& c : cases) {
        // A fatal check, because the next line reads the first item.
        ASSERT_EQ(c.order.Items.size(), 1u);
        EXPECT_TRUE(AreTeaOrdersEqual(std::get<TeaOrder>(c.order.Items[0]), c.drink));
        EXPECT_EQ(CustomerOrder::GetContainerTypesInOrder(c.order), c.containers);
    }
    // Foods and drinks in one order. The food is its own container, ice appears once although the
    // amount is 2, and the apple box appears twice for two portions. The drink without a tea adds
    // nothing, not even a second cup.
    CustomerOrder mixed;
    mixed.Items = {FoodItem::Mochi_Sakura,
                   Drink(TeaType::Thai, true, 2, {T::ToppingBox_Apple, T::ToppingBox_Apple}),
                   Drink(TeaType::None, false, 0)};
    EXPECT_EQ(CustomerOrder::GetContainerTypesInOrder(mixed),
              (std::vector<C>{C::Mochi_Sakura, C::Cups, C::Tea_Thai, C::Milk, C::IceBox, C::ToppingBox_Apple,
                              C::ToppingBox_Apple}));
    EXPECT_TRUE(CustomerOrder::ContainsContainerType(mixed, C::IceBox));
    EXPECT_FALSE(CustomerOrder::ContainsContainerType(mixed, C::Tea_Oolong));
}

// Draws an order for every customer kind already unlocked on each day from 2 to 140 and checks
// rules that hold whatever was drawn, not exact orders. The allowances below are for drinks shaped
// by a liking.
TEST_F(CustomerOrderTest, RandomOrdersKeepTheirRulesOverManyDaysAndKinds) {
    const auto& kinds = KitchenContent::Customers();
    for (int day = 2; day <= 140; ++day) {
        // Starts again at 0 each day; the first unlocked kind sets it and the other kinds of that
        // day are compared with it.
        std::size_t items = 0;
        for (const auto& kind : kinds) {
            if (kind->unlockDay > day) continue;
            const CustomerOrder order = OrderOn(*kind, day);
            ASSERT_FALSE(order.Items.empty()) << "day " << day;
            // One day, one item count: the count is the day's first draw, and once a food is there
            // every pass adds an item.
            if (items == 0) items = order.Items.size();
            // Before this day the counts may differ between kinds, so they are not compared.
            if (day >= CustomerOrder::UnlockDay(ContainerType::Mochi_Mizuyokan)) {
                EXPECT_EQ(order.Items.size(), items) << "day " << day << " " << kind->customerName;
            }
            EXPECT_LE(order.Items.size(), day <= 20 ? 2u : 3u);
            // A liked tea is poured over the drink as drawn, so only the random drinks keep
            // strawberries off oolong and thai.
            const bool likesTea = kind->preferenceTeaMain == ContainerType::Tea_Oolong ||
                                  kind->preferenceTeaMain == ContainerType::Tea_Thai;
            // A liked food that is unlocked takes the first place, and then no drink counts as
            // shaped by the liked tea. Every drink of such an order has to keep the strawberry
            // rule.
            const bool likedFoodFirst =
                kind->preferenceFoodItem && CustomerOrder::IsFoodItemUnlocked(*kind->preferenceFoodItem, day);
            const auto drinks = Drinks(order);
            for (const TeaOrder* d : drinks) {
                // Compares addresses, not contents: both pointers come from the same Drinks
                // result, so this picks out the first drink even when a later one is identical.
                const bool likedDrink = likesTea && !likedFoodFirst && d == drinks.front();
                EXPECT_GE(d->IceAmount, 0);
                EXPECT_LE(d->IceAmount, 3);
                EXPECT_GE(d->Toppings.size(), 0u);
                EXPECT_LE(d->Toppings.size(), 5u);
                const bool strawberry =
                    std::count(d->Toppings.begin(), d->Toppings.end(), T::ToppingBox_Strawberry) > 0;
                // A liked strawberry box puts them on matcha or thai.
                const bool likesStrawberry =
                    kind->preferenceTeaMain == ContainerType::ToppingBox_Strawberry && d == drinks.front();
                // Oolong with strawberries is refused even for a strawberry liking. Thai with
                // strawberries passes for that liking's first drink alone; elsewhere strawberries
                // mean matcha.
                if (strawberry && !likedDrink) {
                    EXPECT_NE(d->Tea, TeaType::Oolong) << "day " << day << " " << kind->customerName;
                    if (!likesStrawberry) {
                        EXPECT_EQ(d->Tea, TeaType::Matcha) << "day " << day << " " << kind->customerName;
                    }
                }
                // The cast relies on a Topping having the same number as its box in ContainerType.
                for (Topping t : d->Toppings)
                    EXPECT_TRUE(CustomerOrder::IsItemUnlocked(static_cast<ContainerType>(t), day))
                        << "day " << day;
                // A drink may have no tea at all, and that passes. For the rest the tea is turned
                // into its container, where anything that is neither oolong nor thai is taken as
                // matcha.
                EXPECT_TRUE(
                    d->Tea == TeaType::None ||
                    CustomerOrder::IsItemUnlocked(d->Tea == TeaType::Oolong ? ContainerType::Tea_Oolong
                                                  : d->Tea == TeaType::Thai ? ContainerType::Tea_Thai
                                                                            : ContainerType::Tea_Matcha,
                                                  day))
                    << "day " << day;
            }
        }
    }
}

TEST_F(CustomerOrderTest, RandomDrinksFollowTheIceAndToppingRules) {
    // On the ice box's own day no random drink has ice; later two drinks in a row never share it.
    const int iceDay = CustomerOrder::UnlockDay(ContainerType::IceBox);
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(CustomerOrder::CreateRandomTeaOrder({TeaType::Oolong}, iceDay).IceAmount, 0);
        // Two drinks are made back to back with no reset between them, because the rule concerns
        // the ice of the previous drink, which is remembered outside the generator.
        const int first = CustomerOrder::CreateRandomTeaOrder({TeaType::Oolong}, iceDay + 1).IceAmount;
        const int second = CustomerOrder::CreateRandomTeaOrder({TeaType::Oolong}, iceDay + 1).IceAmount;
        EXPECT_NE(first, second) << "seed " << seed;
    }
    // One kind of topping up to day 99; two may come from day 100 on. Oolong and Thai never get
    // strawberries from the random rule.
    bool twoKinds = false;
    for (int seed = 0; seed < 400; ++seed) {
        // One seed serves all six drinks below, which draw one after another from the same
        // sequence, so changing the order of the loops changes the drinks.
        engine::Random::InitState(seed);
        for (int day : {99, 100}) {
            for (TeaType tea : {TeaType::Oolong, TeaType::Thai, TeaType::Matcha}) {
                const TeaOrder d = CustomerOrder::CreateRandomTeaOrder({tea}, day);
                // The set drops repeats, so three portions of apple count as one kind.
                const std::set<Topping> kinds(d.Toppings.begin(), d.Toppings.end());
                ASSERT_GE(d.Toppings.size(), 1u);
                if (day == 99)
                    EXPECT_EQ(kinds.size(), 1u);
                else
                    twoKinds |= kinds.size() == 2;
                if (tea != TeaType::Matcha) {
                    EXPECT_EQ(kinds.count(T::ToppingBox_Strawberry), 0u);
                }
            }
        }
    }
    EXPECT_TRUE(twoKinds);
}

// A liking works in two ways: a liked food is put in as the first item, while a liked topping box
// decides both the tea and the toppings of the first drink.
TEST_F(CustomerOrderTest, ALikedFoodComesFirstAndALikedBoxShapesTheDrink) {
    const int waffleDay = CustomerOrder::UnlockDay(ContainerType::Waffle);
    for (int day = waffleDay; day < waffleDay + 40; ++day) {
        const CustomerOrder order = OrderOn(Liking(ContainerType::Tea_Oolong, FoodItem::Waffle), day);
        ASSERT_FALSE(order.Items.empty());
        // std::get throws when the first item is a drink, which also fails the test.
        EXPECT_EQ(std::get<FoodItem>(order.Items[0]), FoodItem::Waffle);
        // The liked waffle takes up the first place, and the random items after it must not bring
        // a second one.
        EXPECT_EQ(std::count_if(order.Items.begin(), order.Items.end(),
                                [](const OrderItem& i) {
                                    const auto* f = std::get_if<FoodItem>(&i);
                                    return f && *f == FoodItem::Waffle;
                                }),
                  1)
            << "day " << day;
    }
    const int strawberryDay = CustomerOrder::UnlockDay(ContainerType::ToppingBox_Strawberry);
    for (int day = strawberryDay; day < strawberryDay + 40; ++day) {
        const CustomerOrder order = OrderOn(Liking(ContainerType::ToppingBox_Strawberry), day);
        const auto drinks = Drinks(order);
        ASSERT_FALSE(drinks.empty());
        const TeaOrder& liked = *drinks.front();
        // Both teas are possible from the first day of this loop because the shipped kitchen
        // unlocks the strawberry box no sooner than matcha or thai.
        EXPECT_TRUE(liked.Tea == TeaType::Matcha || liked.Tea == TeaType::Thai);
        EXPECT_GE(liked.Toppings.size(), 1u);
        EXPECT_TRUE(std::all_of(liked.Toppings.begin(), liked.Toppings.end(),
                                [](Topping t) { return t == T::ToppingBox_Strawberry; }));
    }
}

TEST_F(CustomerOrderTest, AStrawberryLikingKeepsAnUnlockedTeaWhenTheDrawnOneIsLocked) {
    // A kitchen whose strawberries come before matcha: the liking may not pour a locked tea.
    auto make = [](ContainerType type, int day) {
        auto data = std::make_shared<UpgradeData>();
        data->type = type;
        data->unlockDay = day;
        data->itemName = {"x"};
        data->upgradeSprites = {"x"};
        return std::shared_ptr<const UpgradeData>(data);
    };
    // Replaces the shared kitchen with four containers. The second list stays empty because the
    // customer comes from Liking and not from the kitchen.
    KitchenContent::Use({make(ContainerType::Tea_Oolong, 1), make(ContainerType::Tea_Thai, 30),
                         make(ContainerType::Tea_Matcha, 10), make(ContainerType::ToppingBox_Strawberry, 5)},
                        {});
    // Days 5 to 9 have oolong alone, so the liking has to keep it. From day 10 matcha is open and
    // thai is not, so matcha is the one answer. The loop stops at day 29, before thai would make
    // two answers possible.
    for (int day = 5; day < 30; ++day) {
        const CustomerOrder order = OrderOn(Liking(ContainerType::ToppingBox_Strawberry), day);
        const auto drinks = Drinks(order);
        ASSERT_FALSE(drinks.empty());
        const TeaType tea = drinks.front()->Tea;
        if (day < 10)
            EXPECT_EQ(tea, TeaType::Oolong) << "day " << day;
        else
            EXPECT_EQ(tea, TeaType::Matcha) << "day " << day;
    }
}

}  // namespace
