#pragma once

#include <variant>
#include <vector>

#include "platform/system/Random.h"
#include "platform/system/StaticResets.h"
#include "teashop/ContainerType.h"
#include "teashop/CookingEnums.h"
#include "teashop/CustomerData.h"
#include "teashop/TeaOrder.h"

namespace Nilo {

// One entry of an order: a food or a drink.
using OrderItem = std::variant<FoodItem, TeaOrder>;

// One customer's order, in the order the bubble shows it, with the rules that build orders from
// the day number, the customer's liking and what the kitchen has unlocked.
class CustomerOrder {
public:
    std::vector<OrderItem> Items;

    // Carried from order to order for the whole run.
    static inline FoodItem lastFoodItem = FoodItem::Mochi_Mizuyokan;
    static inline TeaType lastTeaType = TeaType::None;
    static inline int lastIceAmount = 0;

    // The forms without a day use the player's tea-shop day.
    static CustomerOrder GenerateRandomCustomerOrder(const CustomerData& data);
    static CustomerOrder GenerateRandomCustomerOrder(const CustomerData& data, int day);
    static CustomerOrder GenerateSpecificOrderForLevel1(int orderNumber);
    static CustomerOrder GenerateSpecificOrderForLevel2(int orderNumber);
    static CustomerOrder GenerateSpecificOrderForLevel3(int orderNumber);

    static std::vector<TeaType> GetUnlockedTeaTypes(int day);
    static std::vector<FoodItem> GetUnlockedFoodItems(int day);
    static std::vector<Topping> GetUnlockedToppings(int day);
    static std::vector<TeaType> GetUnlockedTeaTypes() { return GetUnlockedTeaTypes(Day()); }
    static std::vector<FoodItem> GetUnlockedFoodItems() { return GetUnlockedFoodItems(Day()); }
    static std::vector<Topping> GetUnlockedToppings() { return GetUnlockedToppings(Day()); }
    static bool IsFoodItemUnlocked(FoodItem food, int day);
    static bool IsItemUnlocked(ContainerType type, int day);
    static bool IsFoodItemUnlocked(FoodItem food) { return IsFoodItemUnlocked(food, Day()); }
    static bool IsItemUnlocked(ContainerType type) { return IsItemUnlocked(type, Day()); }

    static TeaOrder CreateRandomTeaOrder(const std::vector<TeaType>& candidates, int day);
    static TeaOrder CreateRandomTeaOrder(const std::vector<TeaType>& candidates) {
        return CreateRandomTeaOrder(candidates, Day());
    }
    static void AddRandomQuantityOfTopping(TeaOrder& drink, Topping topping, int min, int max);
    // In place, with the global generator.
    template <class T>
    static void FisherYatesShuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()); i >= 2; --i) {
            const int j = engine::Random::Range(0, i);
            std::swap(list[i - 1], list[j]);
        }
    }

    static std::vector<ContainerType> GetContainerTypesInOrder(const CustomerOrder& order);
    static bool ContainsContainerType(const CustomerOrder& order, ContainerType type);
    // Whether some waiting customer's drink needs the container (or someone ordered only food).
    static bool CheckIfLastContainerMatchesAnyOrderDrink(ContainerType type);

    // The container's unlock day; a container without data never unlocks.
    static int UnlockDay(ContainerType type);
    static int Day();

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);
};

// Equal drinks: same tea, milk and ice, and the same toppings counted as a multiset.
bool AreTeaOrdersEqual(const TeaOrder& a, const TeaOrder& b);
bool HaveSameToppings(const std::vector<Topping>& a, const std::vector<Topping>& b);
// How close two drinks are: ice closeness (0-3), 4 for the tea, 3 for the milk, 1 per shared topping kind.
int CompareTeaOrders(const TeaOrder& a, const TeaOrder& b);

}  // namespace Nilo
