#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/EventHandlers.h"
#include "teashop/ContainerType.h"
#include "teashop/UpgradeData.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Nilo {

// A waffle from the iron: cooked (it can be served) or burned (only the bin takes it). A tap on a
// collected cooked waffle sends it to the customer who waits for one.
class Waffle : public engine::Component, public engine::IPointerDownHandler {
public:
    enum class WaffleState { Cooked = 0, Burned = 1 };

    ContainerType _Type = ContainerType::Waffle;
    std::vector<std::string> burnedState, cookedState;
    WaffleState CurrentState = WaffleState::Cooked;
    // Set by the iron when the waffle is taken out; until then a tap goes to the iron.
    bool collectable = false;

    void SetState(WaffleState state);
    void OnPointerDown(engine::PointerEventData&) override;
    // Called when the waffle sets off to a customer.
    std::function<void()> onSent;
};

// The waffle iron: a tap starts a waffle; when it is done a tap takes it out, and left too long it
// burns and a tap throws it away.
class CookingMachine : public engine::Component, public engine::IPointerDownHandler {
public:
    enum class MachineState { Idle = 0, Cooking = 1, Done = 2, Burning = 3 };

    std::shared_ptr<const UpgradeData> _Data;
    float cookingTime = 5, safeTime = 2, burningTime = 10;
    engine::Ref<engine::GameObject> _BurningParticles, _BigSmoke, _Check;
    engine::Ref<engine::GameObject> timerRoot;
    engine::Ref<engine::Image> timerFill;
    std::string cookingSprite, burningSprite;
    engine::Ref<engine::GameObject> doorObj, fireImage;
    engine::Prefab waffleTemplate;
    engine::Ref<engine::RectTransform> waffleParent;
    engine::Ref<engine::Image> waffleImage;
    engine::Ref<engine::GameObject> currentWaffle;
    MachineState currentState = MachineState::Idle;
    engine::TweenHandle smokeTween, safeTween, fireTween, doneTween;

    void OnPointerDown(engine::PointerEventData&) override { OnMachineTapped(); }
    void OnMachineTapped();
    MachineState GetCurrentState() const { return currentState; }
    void HandleWaffleDragStart();
    void ChangeState(MachineState state);

protected:
    void Start() override;
    void Update() override;

private:
    void ReadTimes();
    void CreateWaffle();
    engine::TweenHandle fill_, fade_;
    bool throwing_ = false;
};

}  // namespace Nilo
