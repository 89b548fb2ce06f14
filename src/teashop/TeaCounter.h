#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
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

// The tea pot's gauge: its height for each number of servings left.
class TeaLiquid : public engine::Component {
public:
    std::vector<float> teaScales;
};

// A tea pot: each tap pours one serving into the cup on the tray; an empty pot is filled again
// by a tap and a wait.
class TeaCounter : public engine::Component, public engine::IPointerDownHandler {
public:
    enum class MachineState { Idle = 0, Cooking = 1 };

    float cookingTime = 5;
    ContainerType containerType = ContainerType::Tea_Oolong;
    std::shared_ptr<const UpgradeData> _Data;
    engine::Ref<engine::GameObject> timerRoot;
    engine::Ref<engine::Image> timerFill;
    engine::Ref<engine::GameObject> _Reload;
    engine::Ref<engine::RectTransform> teaLiquid;
    MachineState currentState = MachineState::Idle;
    int teaRemaining = 3;
    int maxTea = 3;

    void OnPointerDown(engine::PointerEventData&) override { OnMachineTapped(); }
    void OnMachineTapped();
    void UseItem();
    void CheckTea();
    void Setup();
    void ChangeState(MachineState state);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGauge(int servings, float delay);
    engine::TweenHandle fill_, gauge_;
    engine::Subscription inGame_;
};

}  // namespace Nilo
