/*
 * Runs a food box that cooks pieces and sends them to customers by tap. A tap on an empty box
 * starts cooking, and the end of the timer refills it with three pieces; a tap on a filled box
 * looks for a customer waiting for this food. UseItem marks the order item as served and flies a
 * copy of the piece to its place in the order, where the checkmark appears. Taps count only in the
 * running game, while the box is idle and not locked.
 */
#include "teashop/FoodCounter.h"

#include "app/ExtensionMethods.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "teashop/CookingController.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/CookingSprites.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/UIDragger.h"

namespace Nilo {

using namespace engine;

void FoodCounter::Awake() {
    ChangeState(MachineState::Idle);
}

void FoodCounter::Start() {
    initScales.clear();
    // A missing piece still gets an entry, so initScales keeps the same indexes as _Foods.
    for (auto& piece : _Foods) initScales.push_back(piece ? piece->transform.localScale : Vec3{1, 1, 1});
    // The pieces are handed out by the counter, not by the box's own dragger.
    if (auto* dragger = GetComponent<UIDragger>()) dragger->SetEnabled(false);
}

void FoodCounter::OnMachineTapped() {
    auto state = CookingGameStateController::Instance();
    if (!state || state->currentState != CookingGameStateController::GameState::InGame) return;
    if (currentState != MachineState::Idle) return;
    if (auto* view = GetComponent<UIDragger>(); view && view->IsLocked()) return;
    if (foodItems <= 0)
        ChangeState(MachineState::Cooking);
    else
        UseItem();
}

// Stores the place of the food in the customer's order, not the customer itself; UseItem finds the
// customer among its parents.
bool FoodCounter::GetCustomerPosition() {
    auto manager = CustomerManager::Instance();
    matchingCustomer = Ref<RectTransform>(
        manager ? manager->FindMatchingCustomerContainerRectTransform(containerType) : nullptr);
    return static_cast<bool>(matchingCustomer);
}

void FoodCounter::UseItem() {
    if (!GetCustomerPosition()) {
        // Nobody waits for this food: the box wobbles and keeps its pieces.
        ExtensionMethods::GentleRotateZ(transform(), 5, 0.05f);
        return;
    }
    Customer* customer = matchingCustomer->gameObject()->GetComponentInParent<Customer>();
    if (!customer) return;
    const int index = Customer::FindFirstUnservedMatchingItem(
        *customer, CookingSprites::MapContainerTypeToFoodItem(containerType));
    if (index < 0) {
        Log::Info("No unserved matching item found in the order");
        return;
    }
    if (customer->IsItemAlreadyServed(index)) {
        Log::Info("Item already served to this customer");
        return;
    }
    // Marked before the flight, so a quick second tap does not send another piece to the same
    // order item.
    customer->MarkItemAsServed(index);
    // Pieces go from the end: with three left, index 2 is used. If the box has fewer piece objects
    // than foodItems, there is nothing to copy and the checkmark is shown without a flight.
    GameObject* piece =
        foodItems - 1 < static_cast<int>(_Foods.size()) ? _Foods[foodItems - 1].get() : nullptr;
    GameObject* flying = foodTemplate && piece ? Instantiate(foodTemplate, piece->parent()) : nullptr;
    if (flying) {
        auto* rect = RectTransform::Of(flying);
        auto* from = RectTransform::Of(piece);
        if (auto* image = flying->GetComponent<Image>())
            if (auto* shown = piece->GetComponent<Image>()) image->SetSprite(shown->sprite());
        rect->SetAnchoredPosition(from->anchoredPosition());
        // The centre is noted before the change of parent and restored after it, so the copy
        // starts where the piece was seen. The tweens then bring it to 0, 0 in the order slot.
        const Vec2 world = rect->WorldCenter();
        rect->SetParent(matchingCustomer->gameObject());
        ExtensionMethods::SetWorldPointByAnchors(*rect, world);
        ExtensionMethods::AddSortingTop(*rect, 3005);
        const float seconds = CookingController::AnimationDuration;
        DOSizeDelta(*rect, from->sizeDelta(), seconds);
        // Eased on y but linear on x, so the piece flies in a curve.
        DOAnchorPosY(*rect, 0, seconds).SetEase(Ease::InSine);
        Ref<Customer> who(customer);
        Ref<GameObject> slot(matchingCustomer->gameObject());
        Ref<GameObject> item(flying);
        // The customer or the slot may be gone by the time the piece lands, so both references are
        // tested before the checkmark.
        DOAnchorPosX(*rect, 0, seconds).SetEase(Ease::Linear).SetTarget(rect).OnComplete([who, slot, item] {
            if (who && slot) who->ShowCheckmark(item.get(), slot.get());
        });
    } else {
        customer->ShowCheckmark(nullptr, matchingCustomer->gameObject());
    }
    if (piece) piece->SetActive(false);
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Reward);
    // The reload sign appears with the last piece, and the next tap then starts cooking.
    --foodItems;
    if (foodItems <= 0 && _Reload) _Reload->SetActive(true);
}

void FoodCounter::ChangeState(MachineState state) {
    currentState = state;
    // Stops the earlier timer, so no old refill can fire after a change of state.
    fill_.Kill();
    if (state == MachineState::Idle) {
        if (timerRoot) timerRoot->SetActive(false);
        return;
    }
    if (_Reload) _Reload->SetActive(false);
    if (timerRoot) timerRoot->SetActive(true);
    auto refilled = [this] {
        ChangeState(MachineState::Idle);
        foodItems = 3;
        for (std::size_t i = 0; i < _Foods.size(); ++i) {
            if (!_Foods[i]) continue;
            _Foods[i]->SetActive(true);
            // Pieces grow from zero to their recorded size, each starting 0.1 seconds after the
            // one before: the third starts at 0.2 and is done at 0.55 seconds.
            _Foods[i]->transform.localScale = {0, 0, 0};
            const Vec3 to = i < initScales.size() ? initScales[i] : Vec3{1, 1, 1};
            DOScale(_Foods[i]->transform, to, 0.35f).SetDelay(0.1f * static_cast<float>(i)).SetTarget(this);
        }
    };
    // Without a fill image a plain delay of the same length takes over, so cooking still ends.
    if (!timerFill) {
        fill_ = DOVirtual::DelayedCall(cookingTime, refilled).SetTarget(this);
        return;
    }
    timerFill->SetFillAmount(0);
    fill_ =
        DOFillAmount(*timerFill, 1, cookingTime).SetEase(Ease::Linear).SetTarget(this).OnComplete(refilled);
}

}  // namespace Nilo
