/*
 * Converts between container types and the food, tea and topping enums, and picks a container's
 * picture for its level. Foods and toppings are converted by number: containers 0 to 3 are
 * toppings 0 to 3, and containers 4 to 9 are foods 0 to 5, so renumbering one enum means changing
 * the ranges here. Teas are matched case by case. The picture getters fetch upgrade data through
 * DataFor and choose the entry through At, using the plain upgrade pictures where the special list
 * is empty.
 */
#include "teashop/CookingSprites.h"

#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "teashop/CookingController.h"
#include "teashop/KitchenContent.h"
#include "teashop/UpgradeManager.h"

namespace Nilo {

using engine::EnumNames;
using engine::Log;

namespace {
// The manager's data comes first; KitchenContent answers when there is no manager or it has none
// for this type. The result can still be null, so callers check it.
std::shared_ptr<const UpgradeData> DataFor(ContainerType type) {
    if (auto manager = UpgradeManager::Instance())
        if (auto data = manager->GetUpgradeDataForType(type)) return data;
    auto data = KitchenContent::EquipmentFor(type);
    if (!data) Log::Error("UpgradeData not found for type: " + EnumNames<ContainerType>::ToName(type));
    return data;
}

// The offset is added before the clamp. With 3 pictures and level index 2, offset 1 gives 3, which
// is cut back to 2, so the top level shows its own picture as the next one. The empty list has to
// return first, since the clamp would otherwise get an upper bound of -1.
std::string At(const std::vector<std::string>& pictures, ContainerType type, int offset) {
    if (pictures.empty()) return {};
    const int count = static_cast<int>(pictures.size());
    const int level = CookingController::LevelIndex(type, count) + offset;
    return pictures[static_cast<std::size_t>(std::clamp(level, 0, count - 1))];
}
}  // namespace

// Rebuilt from empty, so without a manager the map stays empty. A type listed twice keeps the
// later settings.
void CookingSprites::Start() {
    upgradeDataMap.clear();
    if (auto manager = UpgradeManager::Instance())
        for (const auto& settings : manager->allUpgradeSettings)
            upgradeDataMap[settings.type] = settings.upgradeData;
}

// Container 6 becomes food 2. A container outside 4 to 9 is logged and gives food 0, which is also
// a real answer, so callers ask ContainerTypeIsFoodItem first.
FoodItem CookingSprites::MapContainerTypeToFoodItem(ContainerType type) {
    const int value = static_cast<int>(type);
    if (value >= 4 && value <= 9) return static_cast<FoodItem>(value - 4);
    Log::Error("No mapping found for FoodItem: " + EnumNames<ContainerType>::ToName(type));
    return static_cast<FoodItem>(0);
}

ContainerType CookingSprites::MapFoodItemToContainerType(FoodItem food) {
    const int value = static_cast<int>(food);
    if (value >= 0 && value <= 5) return static_cast<ContainerType>(value + 4);
    Log::Error("No mapping found for FoodItem: " + EnumNames<FoodItem>::ToName(food));
    return static_cast<ContainerType>(0);
}

// A tea without a case, TeaType::None among them, gives container 0 with no log entry. That is the
// same container topping 0 maps to.
ContainerType CookingSprites::MapTeaTypeToContainerType(TeaType tea) {
    switch (tea) {
        case TeaType::Oolong:
            return ContainerType::Tea_Oolong;
        case TeaType::Thai:
            return ContainerType::Tea_Thai;
        case TeaType::Matcha:
            return ContainerType::Tea_Matcha;
        default:
            return static_cast<ContainerType>(0);
    }
}

TeaType CookingSprites::MapContainerTypeToTeaType(ContainerType type) {
    switch (type) {
        case ContainerType::Tea_Oolong:
            return TeaType::Oolong;
        case ContainerType::Tea_Thai:
            return TeaType::Thai;
        case ContainerType::Tea_Matcha:
            return TeaType::Matcha;
        default:
            Log::Error("No mapping found for ContainerType: " + EnumNames<ContainerType>::ToName(type));
            return static_cast<TeaType>(0);
    }
}

ContainerType CookingSprites::MapToppingToContainerType(Topping topping) {
    const int value = static_cast<int>(topping);
    if (value >= 0 && value <= 3) return static_cast<ContainerType>(value);
    Log::Error("No mapping found for Topping: " + EnumNames<Topping>::ToName(topping));
    return static_cast<ContainerType>(0);
}

Topping CookingSprites::MapContainerTypeToTopping(ContainerType type) {
    const int value = static_cast<int>(type);
    if (value >= 0 && value <= 3) return static_cast<Topping>(value);
    Log::Error("No mapping found for ContainerType: " + EnumNames<ContainerType>::ToName(type));
    return static_cast<Topping>(0);
}

bool CookingSprites::ContainerTypeIsFoodItem(ContainerType type) {
    const int value = static_cast<int>(type);
    return value >= 4 && value <= 9;
}

std::string CookingSprites::GetContainerSprite(ContainerType type) {
    auto data = DataFor(type);
    if (!data) return {};
    return At(data->orderSprites.empty() ? data->upgradeSprites : data->orderSprites, type, 0);
}

std::string CookingSprites::InWindow(ContainerType type, int offset) {
    auto data = DataFor(type);
    if (!data) return {};
    return At(data->upgradeSpritesInWindow.empty() ? data->upgradeSprites : data->upgradeSpritesInWindow,
              type, offset);
}

std::string CookingSprites::GetContainerSpriteInWindow(ContainerType type) {
    return InWindow(type, 0);
}

std::string CookingSprites::GetContainerSpriteInWindowNext(ContainerType type) {
    return InWindow(type, 1);
}

}  // namespace Nilo
