#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/EventHandlers.h"
#include "teashop/ContainerType.h"
#include "teashop/TeaOrder.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Nilo {

class Customer;

// The cup on the tray: it takes tea, milk, ice and toppings; a tap sends it to the customer who
// ordered that drink, a double tap throws it away.
class Cup : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr int maxToppings = 5;
    static constexpr float doubleTapThreshold = 0.3f;

    engine::Ref<engine::Image> _Liquid;
    // Where a jug pours from, over the rim.
    engine::Ref<engine::RectTransform> ReleasePositionRectTransform;
    std::vector<engine::Ref<engine::GameObject>> iceObjects;  // one per portion
    std::vector<engine::Ref<engine::Image>> toppingSlots;
    // By tea container: Tea_Matcha, Tea_Oolong, Tea_Thai.
    std::vector<std::string> teaSprites, milkTeaSprites;
    std::string milkSprite;

    std::vector<Topping> toppingTypes;
    int topping = 0;
    int iceCount = 0;
    bool hasMilk = false, hasTea = false;
    std::optional<ContainerType> currentTeaType;
    float lastTapTime = -10;
    bool movingToBin = false, movingToCustomer = false;
    int invalidAttempts = 0;
    std::function<void()> OnTrash;

    bool AddTea(ContainerType tea);
    bool AddMilk();
    void AddIce();
    bool AddTopping(ContainerType box);
    bool HasFullIce() const { return iceCount >= static_cast<int>(iceObjects.size()); }
    bool HasMilk() const { return hasMilk; }
    bool HasTea() const { return hasTea; }
    void CheckCustomer();
    TeaOrder GetTeaOrder() const;
    void MoveToBin();
    void ShakeCup();
    void RotateCup();
    void HandleInvalid();

    void OnPointerDown(engine::PointerEventData&) override { CheckCustomer(); }

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void ShowLiquid();
};

}  // namespace Nilo
