#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "teashop/TeaOrder.h"

namespace engine {
class Image;
}

namespace Nilo {

// The drawing of a drink in a customer's bubble.
class OrderCup : public engine::Component {
public:
    struct ToppingOrder {
        engine::Ref<engine::GameObject> parent;
        std::vector<engine::Ref<engine::Image>> foodLocations;
    };
    struct ToppingSprites {
        Topping topping;
        std::string sprite;
    };

    engine::Ref<engine::GameObject> _MilkHelp;
    engine::Ref<engine::Image> teaImage;
    engine::Ref<engine::Image> cupImage;
    std::vector<engine::Ref<engine::GameObject>> iceObjs;
    // By tea (Oolong, Thai, Matcha).
    std::vector<std::string> teaSprites, milkTeaSprites;
    std::vector<std::string> cupSprites;
    std::string milkSprite;
    std::vector<ToppingOrder> foodLocations;
    std::vector<ToppingSprites> toppingSprites;
    int foodIndex = 0;

    void SetUpCup(const TeaOrder& drink);
    void AddTopping(int count, Topping topping);

    // The bubble's drink entry.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);
    // The bubble's food entry: a picture as its first child.
    static engine::GameObject* BuildFoodTemplate(engine::GameObject* parent);
    // The tick over a served entry.
    static engine::GameObject* BuildCheckmark(engine::GameObject* parent);
    // The shared picture names.
    static std::vector<std::string> TeaSprites(bool milk);
    static std::string ToppingSprite(Topping topping);
};

}  // namespace Nilo
