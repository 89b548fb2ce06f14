/*
 * Runs a tea pot as a two-state machine. While Idle with servings left, a tap sends off a pour
 * through the UIDragger on the same object and takes one serving; at zero the reload hint appears
 * and the next tap starts Cooking. When the timer ends, the pot is Idle and full again. Setup
 * refills it at Start and on each OnInGame, reading the capacity for the current level.
 */
#include "teashop/TeaCounter.h"

#include <algorithm>

#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "teashop/CookingController.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/UIDragger.h"

namespace Nilo {

using namespace engine;

namespace {
bool InPlay() {
    auto state = CookingGameStateController::Instance();
    return state && state->currentState == CookingGameStateController::GameState::InGame;
}
}  // namespace

void TeaCounter::Awake() {
    ChangeState(MachineState::Idle);
}

void TeaCounter::Start() {
    // The tea is poured by tapping the pot; its dragger only carries the pour.
    if (auto* dragger = GetComponent<UIDragger>()) dragger->SetEnabled(false);
    Setup();
}

void TeaCounter::OnEnable() {
    inGame_ = CookingGameStateController::OnInGame.Subscribe([this] { Setup(); });
}

void TeaCounter::OnDisable() {
    inGame_ = {};
}

void TeaCounter::Setup() {
    if (auto* liquid = gameObject()->GetComponentInChildren<TeaLiquid>(true))
        teaLiquid = Ref<RectTransform>(RectTransform::Of(liquid->gameObject()));
    // Without data the capacity keeps its earlier value, 3 by default.
    if (_Data && !_Data->TeaCounter.empty())
        maxTea = _Data->TeaCounter[static_cast<std::size_t>(
            CookingController::LevelIndex(containerType, static_cast<int>(_Data->TeaCounter.size())))];
    if (_Data) cookingTime = _Data->refillSeconds;
    teaRemaining = maxTea;
    ShowGauge(teaRemaining, 0);
}

void TeaCounter::OnMachineTapped() {
    if (!InPlay() || currentState != MachineState::Idle) return;
    if (teaRemaining > 0) {
        auto* dragger = GetComponent<UIDragger>();
        if (dragger && dragger->CheckForValidMove(true)) UseItem();
    } else {
        ChangeState(MachineState::Cooking);
    }
}

void TeaCounter::UseItem() {
    auto* dragger = GetComponent<UIDragger>();
    // A serving is used only when the pour set off.
    if (!dragger || !dragger->Press()) return;
    --teaRemaining;
    ShowGauge(teaRemaining, 0.5f);
    CheckTea();
}

void TeaCounter::CheckTea() {
    // The hint stays up until Cooking starts, which hides it again.
    if (teaRemaining <= 0 && _Reload) _Reload->SetActive(true);
}

void TeaCounter::ShowGauge(int servings, float delay) {
    if (!teaLiquid) return;
    auto* liquid = teaLiquid->gameObject()->GetComponent<TeaLiquid>();
    if (!liquid || liquid->teaScales.empty()) return;
    // Entry 0 is the height of an empty pot and the last entry caps the gauge: with four heights,
    // 3 servings pick index 3, and so would 5.
    const int index = std::clamp(servings, 0, static_cast<int>(liquid->teaScales.size()) - 1);
    const Vec2 size{teaLiquid->sizeDelta().x, liquid->teaScales[static_cast<std::size_t>(index)]};
    // A new change replaces one still running, so two tweens do not pull at the height together.
    gauge_.Kill();
    gauge_ = DOSizeDelta(*teaLiquid, size, 0.25f).SetDelay(delay).SetTarget(this);
}

void TeaCounter::ChangeState(MachineState state) {
    currentState = state;
    // Stops a refill still under way, so two of them do not run side by side.
    fill_.Kill();
    if (state == MachineState::Idle) {
        if (timerRoot) timerRoot->SetActive(false);
        return;
    }
    if (_Reload) _Reload->SetActive(false);
    if (timerRoot) timerRoot->SetActive(true);
    // Without a dial to fill, a plain delayed call of the same length does the refill.
    if (!timerFill) {
        fill_ = DOVirtual::DelayedCall(cookingTime, [this] {
                    ChangeState(MachineState::Idle);
                    teaRemaining = maxTea;
                    ShowGauge(teaRemaining, 0);
                }).SetTarget(this);
        return;
    }
    timerFill->SetFillAmount(0);
    fill_ = DOFillAmount(*timerFill, 1, cookingTime).SetEase(Ease::Linear).SetTarget(this).OnComplete([this] {
        ChangeState(MachineState::Idle);
        teaRemaining = maxTea;
        ShowGauge(teaRemaining, 0);
    });
}

}  // namespace Nilo
