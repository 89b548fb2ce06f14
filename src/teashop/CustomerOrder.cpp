/*
 * Builds what customers order and answers questions about it. Unlock days decide which teas, foods
 * and toppings may appear. A random order serves the customer's liking first and then adds foods
 * and at most one further drink, while the static last tea, food and ice values steer later picks
 * away from repeats. The fixed orders for the first three levels skip these draws. Orders can also
 * be flattened into the containers they need, and two drinks can be tested for equality or scored
 * for closeness.
 */
#include "teashop/CustomerOrder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "platform/system/RandomGenerator.h"
#include "player/GameLevelController.h"
#include "teashop/CookingSprites.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/KitchenContent.h"
#include "teashop/LevelController.h"
#include "teashop/UpgradeManager.h"

namespace Nilo {

using engine::Random;

int CustomerOrder::Day() {
    return GameLevelController::GetLevel(Enums::MainGames::VodirivAdiro_Boba);
}

// The upgrade manager's answer wins while one exists; the kitchen data is read only without it.
// INT_MAX lies beyond any day the game reaches, so the comparison in IsItemUnlocked fails.
int CustomerOrder::UnlockDay(ContainerType type) {
    if (auto manager = UpgradeManager::Instance()) return manager->GetUnlockDay(type);
    auto data = KitchenContent::EquipmentFor(type);
    return data ? data->unlockDay : INT_MAX;
}

bool CustomerOrder::IsItemUnlocked(ContainerType type, int day) {
    return day >= UnlockDay(type);
}

bool CustomerOrder::IsFoodItemUnlocked(FoodItem food, int day) {
    return IsItemUnlocked(CookingSprites::MapFoodItemToContainerType(food), day);
}

std::vector<TeaType> CustomerOrder::GetUnlockedTeaTypes(int day) {
    std::vector<TeaType> out;
    // The teas are listed by hand, so TeaType::None is never offered, and a new tea has to be
    // added here to appear in random orders.
    for (TeaType tea : {TeaType::Oolong, TeaType::Thai, TeaType::Matcha})
        if (IsItemUnlocked(CookingSprites::MapTeaTypeToContainerType(tea), day)) out.push_back(tea);
    return out;
}

std::vector<FoodItem> CustomerOrder::GetUnlockedFoodItems(int day) {
    std::vector<FoodItem> out;
    for (const auto& entry : engine::EnumNames<FoodItem>::Members())
        if (IsFoodItemUnlocked(entry.value, day)) out.push_back(entry.value);
    return out;
}

std::vector<Topping> CustomerOrder::GetUnlockedToppings(int day) {
    std::vector<Topping> out;
    for (const auto& entry : engine::EnumNames<Topping>::Members())
        if (IsItemUnlocked(CookingSprites::MapToppingToContainerType(entry.value), day))
            out.push_back(entry.value);
    return out;
}

// Replaces the drink's toppings rather than adding to them. The upper bound of Range is exclusive,
// hence max + 1: min 1 and max 5 give one to five pieces. A negative draw counts as none, since it
// would turn into a huge size.
void CustomerOrder::AddRandomQuantityOfTopping(TeaOrder& drink, Topping topping, int min, int max) {
    const int n = Random::Range(min, max + 1);
    drink.Toppings.assign(static_cast<std::size_t>(std::max(n, 0)), topping);
}

// Draws from the shared Random, and remembers tea and ice for the next call. With no candidates it
// returns a default drink and leaves the remembered values alone.
TeaOrder CustomerOrder::CreateRandomTeaOrder(const std::vector<TeaType>& candidates, int day) {
    TeaOrder drink;
    if (candidates.empty()) return drink;
    drink.Tea = candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    lastTeaType = drink.Tea;
    drink.RequiresMilk = Random::value() < 0.5f;
    // Strictly earlier, unlike IsItemUnlocked: with an ice box unlocked on day 2, drinks drawn
    // here get ice from day 3.
    if (UnlockDay(ContainerType::IceBox) < day) {
        int ice = Random::Range(0, 4);
        // A repeat of the last amount moves one step, inward at the ends: 0 becomes 1, 3 becomes
        // 2, and 1 or 2 goes up or down. The result stays within 0 to 3 and always differs from
        // the last amount.
        if (ice == lastIceAmount) {
            if (ice == 0)
                ice = 1;
            else if (ice == 3)
                ice = 2;
            else
                ice += Random::value() < 0.5f ? 1 : -1;
        }
        drink.IceAmount = ice;
    }
    lastIceAmount = drink.IceAmount;

    std::vector<Topping> toppings = GetUnlockedToppings(day);
    if (toppings.empty()) return drink;
    // Strawberry is not drawn for these two teas; the second empty check covers the case where it
    // was the only topping unlocked.
    if (drink.Tea == TeaType::Oolong || drink.Tea == TeaType::Thai)
        std::erase(toppings, Topping::ToppingBox_Strawberry);
    if (toppings.empty()) return drink;
    FisherYatesShuffle(toppings);
    // One kind before day 100, then one or two, but not more than are unlocked. The shuffle above
    // makes the first entries a random choice.
    const int kinds = std::min<int>(day < 100 ? 1 : Random::Range(1, 3), static_cast<int>(toppings.size()));
    const int total = Random::Range(1, 6);
    std::vector<int> shares(static_cast<std::size_t>(kinds), 0);
    int remaining = total;
    for (int k = 0; k < kinds - 1; ++k) {
        // Draws at most remaining - 1, so the last kind's share is at least 1.
        shares[k] = Random::Range(0, remaining);
        remaining -= shares[k];
    }
    shares[kinds - 1] = remaining;
    int current = 0;
    // Runs total times whatever the shares are. Shares 2 and 3 give A, A, B, B, B; shares 0 and 5
    // still give one A, because the piece is added before the share is tested, and then four B.
    for (int i = 0; i < total; ++i) {
        drink.Toppings.push_back(toppings[current]);
        if (--shares[current] <= 0 && current + 1 < kinds) ++current;
    }
    return drink;
}

CustomerOrder CustomerOrder::GenerateRandomCustomerOrder(const CustomerData& data) {
    return GenerateRandomCustomerOrder(data, Day());
}

CustomerOrder CustomerOrder::GenerateRandomCustomerOrder(const CustomerData& data, int day) {
    CustomerOrder order;
    // Seeded anew for each order, so the choices between food and drink start from the same
    // sequence for all orders of a day. Differences come from the customer's liking, the
    // remembered last items and the shared Random.
    engine::RandomGenerator dayRandom(day);
    const int n = LevelController::ItemsPerOrder(day);
    bool preferenceUsed = false, preferredWaffle = false, preferredTaiyaki = false, randomDrinkTried = false;
    for (int pass = 0; pass < n; ++pass) {
        // The liking is served once, a food before a tea ingredient. If neither is unlocked, the
        // pass falls through to the random choice below.
        if (!preferenceUsed) {
            if (data.preferenceFoodItem && IsFoodItemUnlocked(*data.preferenceFoodItem, day)) {
                order.Items.emplace_back(*data.preferenceFoodItem);
                preferredWaffle |= *data.preferenceFoodItem == FoodItem::Waffle;
                preferredTaiyaki |= *data.preferenceFoodItem == FoodItem::Taiyaki;
                preferenceUsed = true;
                continue;
            }
            if (IsItemUnlocked(data.preferenceTeaMain, day)) {
                TeaOrder drink = CreateRandomTeaOrder(GetUnlockedTeaTypes(day), day);
                const ContainerType main = data.preferenceTeaMain;
                const int value = static_cast<int>(main);
                // The cast relies on the container values 0 to 3 matching the Topping values with
                // the same numbers. The liked topping replaces those drawn with the drink, one to
                // five pieces.
                if (value >= 0 && value <= 3) {
                    const auto topping = static_cast<Topping>(value);
                    AddRandomQuantityOfTopping(drink, topping, 1, 5);
                    if (topping == Topping::ToppingBox_Strawberry) {
                        TeaType wanted = Random::value() < 0.5f ? TeaType::Matcha : TeaType::Thai;
                        const TeaType other = wanted == TeaType::Matcha ? TeaType::Thai : TeaType::Matcha;
                        // A locked tea cannot be poured: the other one, else the tea already drawn.
                        auto unlocked = [&](TeaType t) {
                            return IsItemUnlocked(CookingSprites::MapTeaTypeToContainerType(t), day);
                        };
                        if (unlocked(wanted))
                            drink.Tea = wanted;
                        else if (unlocked(other))
                            drink.Tea = other;
                    }
                } else if (main == ContainerType::IceBox) {
                    // Zero to three pieces, so even a customer who likes ice can get a drink
                    // without it.
                    drink.IceAmount = Random::Range(0, 4);
                } else if (main == ContainerType::Tea_Matcha || main == ContainerType::Tea_Oolong ||
                           main == ContainerType::Tea_Thai) {
                    drink.Tea = CookingSprites::MapContainerTypeToTeaType(main);
                }
                order.Items.emplace_back(std::move(drink));
                preferenceUsed = true;
                continue;
            }
        }
        const int d = dayRandom.Range(0, 2);
        // Once a random drink has been tried, the remaining passes choose food, which keeps the
        // order to one random drink.
        if (d == 0 || randomDrinkTried) {
            std::vector<FoodItem> foods = GetUnlockedFoodItems(day);
            if (preferredWaffle) std::erase(foods, FoodItem::Waffle);
            if (preferredTaiyaki) std::erase(foods, FoodItem::Taiyaki);
            // The last food is dropped only while another remains, so a single unlocked food can
            // repeat instead of leaving nothing to pick.
            if (foods.size() > 1) std::erase(foods, lastFoodItem);
            if (!foods.empty()) {
                const FoodItem food =
                    foods[static_cast<std::size_t>(dayRandom.Range(0, static_cast<int>(foods.size())))];
                lastFoodItem = food;
                order.Items.emplace_back(food);
            }
        } else {
            std::vector<TeaType> teas = GetUnlockedTeaTypes(day);
            if (teas.size() > 1) std::erase(teas, lastTeaType);
            if (!teas.empty()) order.Items.emplace_back(CreateRandomTeaOrder(teas, day));
            randomDrinkTried = true;
        }
    }
    // Reached when no pass added anything, for example when each pass chose food and no food is
    // unlocked. Food is tried first, then a drink; with neither, the order is returned empty.
    if (order.Items.empty()) {
        const std::vector<FoodItem> foods = GetUnlockedFoodItems(day);
        const std::vector<TeaType> teas = GetUnlockedTeaTypes(day);
        if (!foods.empty())
            order.Items.emplace_back(
                foods[static_cast<std::size_t>(dayRandom.Range(0, static_cast<int>(foods.size())))]);
        else if (!teas.empty())
            order.Items.emplace_back(CreateRandomTeaOrder(teas, day));
        else
            engine::Log::Error("No available items to add to the order.");
    }
    return order;
}

namespace {
CustomerOrder OneDrink(TeaType tea, bool milk, int ice, std::vector<Topping> toppings = {}) {
    CustomerOrder order;
    TeaOrder drink;
    drink.Tea = tea;
    drink.RequiresMilk = milk;
    drink.IceAmount = ice;
    drink.Toppings = std::move(toppings);
    order.Items.emplace_back(std::move(drink));
    return order;
}
}  // namespace

// Plain oolong without ice, with milk only in the second order.
CustomerOrder CustomerOrder::GenerateSpecificOrderForLevel1(int orderNumber) {
    return OneDrink(TeaType::Oolong, orderNumber == 2, 0);
}

// The second order is a single mochi; any other number gives oolong with one piece of ice.
CustomerOrder CustomerOrder::GenerateSpecificOrderForLevel2(int orderNumber) {
    if (orderNumber == 2) {
        CustomerOrder order;
        order.Items.emplace_back(FoodItem::Mochi_Sakura);
        return order;
    }
    return OneDrink(TeaType::Oolong, false, 1);
}

CustomerOrder CustomerOrder::GenerateSpecificOrderForLevel3(int) {
    return OneDrink(TeaType::Oolong, false, 0, {Topping::ToppingBox_Tapioca});
}

// Cups are listed once for the whole order, and ice once per drink whatever the amount, but
// toppings once per piece. One oolong with milk, two ice and three tapioca gives cups, oolong,
// milk, ice box and three times tapioca: seven entries.
std::vector<ContainerType> CustomerOrder::GetContainerTypesInOrder(const CustomerOrder& order) {
    std::vector<ContainerType> out;
    bool cups = false;
    for (const auto& item : order.Items) {
        if (const auto* food = std::get_if<FoodItem>(&item)) {
            out.push_back(CookingSprites::MapFoodItemToContainerType(*food));
            continue;
        }
        const auto& drink = std::get<TeaOrder>(item);
        if (!cups) {
            out.push_back(ContainerType::Cups);
            cups = true;
        }
        if (drink.Tea != TeaType::None) out.push_back(CookingSprites::MapTeaTypeToContainerType(drink.Tea));
        if (drink.RequiresMilk) out.push_back(ContainerType::Milk);
        if (drink.IceAmount > 0) out.push_back(ContainerType::IceBox);
        for (Topping t : drink.Toppings) out.push_back(CookingSprites::MapToppingToContainerType(t));
    }
    return out;
}

bool CustomerOrder::ContainsContainerType(const CustomerOrder& order, ContainerType type) {
    const auto list = GetContainerTypesInOrder(order);
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Goes through the active customers, including those still walking in. A food-only order answers
// true at once, before the type is looked at; without a manager or customers the answer is false.
bool CustomerOrder::CheckIfLastContainerMatchesAnyOrderDrink(ContainerType type) {
    auto manager = CustomerManager::Instance();
    if (!manager) return false;
    for (const auto& customer : manager->activeCustomers) {
        if (!customer) continue;
        const bool cups = ContainsContainerType(customer->currentOrder, ContainerType::Cups);
        if (!cups) return true;
        if (ContainsContainerType(customer->currentOrder, type)) return true;
    }
    return false;
}

void CustomerOrder::ResetStatics() {
    lastFoodItem = FoodItem::Mochi_Mizuyokan;
    lastTeaType = TeaType::None;
    lastIceAmount = 0;
}

// Order does not matter, but amounts do: two tapioca and one strawberry differ from one tapioca
// and two strawberry. Since the sizes are equal, a kind found only in b also makes some count
// differ.
bool HaveSameToppings(const std::vector<Topping>& a, const std::vector<Topping>& b) {
    if (a.size() != b.size()) return false;
    for (Topping t : a)
        if (std::count(a.begin(), a.end(), t) != std::count(b.begin(), b.end(), t)) return false;
    return true;
}

bool AreTeaOrdersEqual(const TeaOrder& a, const TeaOrder& b) {
    return a.Tea == b.Tea && a.RequiresMilk == b.RequiresMilk && a.IceAmount == b.IceAmount &&
           HaveSameToppings(a.Toppings, b.Toppings);
}

// Ice 1 against 3 gives 1, the same tea 4, different milk 0 and one shared topping kind 1,
// together 6. The set makes a kind count once, however many pieces there are.
int CompareTeaOrders(const TeaOrder& a, const TeaOrder& b) {
    int score = std::max(0, 3 - std::abs(a.IceAmount - b.IceAmount));
    if (a.Tea == b.Tea) score += 4;
    if (a.RequiresMilk == b.RequiresMilk) score += 3;
    std::set<Topping> kinds(a.Toppings.begin(), a.Toppings.end());
    for (Topping t : kinds)
        if (std::find(b.Toppings.begin(), b.Toppings.end(), t) != b.Toppings.end()) ++score;
    return score;
}

}  // namespace Nilo
