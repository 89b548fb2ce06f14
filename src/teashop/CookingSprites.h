#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/SingletonComponent.h"
#include "teashop/ContainerType.h"
#include "teashop/CookingEnums.h"
#include "teashop/UpgradeData.h"

namespace Nilo {

// The mappings between containers and what they hold, and the container pictures by level.
class CookingSprites : public SingletonComponent<CookingSprites> {
public:
    std::map<ContainerType, std::shared_ptr<const UpgradeData>> upgradeDataMap;

    static FoodItem MapContainerTypeToFoodItem(ContainerType type);
    static ContainerType MapFoodItemToContainerType(FoodItem food);
    static ContainerType MapTeaTypeToContainerType(TeaType tea);
    static TeaType MapContainerTypeToTeaType(ContainerType type);
    static ContainerType MapToppingToContainerType(Topping topping);
    static Topping MapContainerTypeToTopping(ContainerType type);
    static bool ContainerTypeIsFoodItem(ContainerType type);

    // Picture names by the container's level (clamped); empty when the container has no data.
    static std::string GetContainerSprite(ContainerType type);
    static std::string GetContainerSpriteInWindow(ContainerType type);
    static std::string GetContainerSpriteInWindowNext(ContainerType type);

protected:
    void Start() override;

private:
    static std::string InWindow(ContainerType type, int levelOffset);
};

}  // namespace Nilo
