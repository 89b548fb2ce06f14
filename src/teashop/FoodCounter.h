#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/EventHandlers.h"
#include "teashop/ContainerType.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Nilo {

// A box of three pieces of one food: a tap hands the top piece straight to the customer who
// waits for it; an empty box is filled again by a tap and a wait.
class FoodCounter : public engine::Component, public engine::IPointerDownHandler {
public:
    enum class MachineState { Idle = 0, Cooking = 1 };

    float cookingTime = 5;
    ContainerType containerType = ContainerType::Mochi_Mizuyokan;
    engine::Ref<engine::GameObject> timerRoot;
    engine::Ref<engine::Image> timerFill;
    engine::Prefab foodTemplate;
    engine::Ref<engine::RectTransform> foodParent;
    engine::Ref<engine::GameObject> _Reload;
    std::vector<engine::Ref<engine::GameObject>> _Foods;
    MachineState currentState = MachineState::Idle;
    int foodItems = 3;
    std::vector<engine::Vec3> initScales;
    engine::Ref<engine::RectTransform> matchingCustomer;

    void OnPointerDown(engine::PointerEventData&) override { OnMachineTapped(); }
    void OnMachineTapped();
    void UseItem();
    bool GetCustomerPosition();
    void ChangeState(MachineState state);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::TweenHandle fill_;
};

}  // namespace Nilo
