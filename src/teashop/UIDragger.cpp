/*
 * Turns a press on a container into a delivery. Press checks the game state, the lock and the
 * target, then either creates an item from the template or hands over to PressExisting, which uses
 * the container's own object. The drop is reported to the tray or bin in the same call, without
 * waiting for the slide to end. An item for a customer is marked as served in the order. A moved
 * object stays blocked by down and resetting until ResetPosition has brought it back.
 */
#include "teashop/UIDragger.h"

#include "app/ExtensionMethods.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/system/Log.h"
#include "teashop/BinDroppable.h"
#include "teashop/ContainerSpriteUpdater.h"
#include "teashop/CookingController.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/CookingSprites.h"
#include "teashop/CustomAnimations.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/DraggableItem.h"
#include "teashop/IDroppable.h"
#include "teashop/LevelController.h"
#include "teashop/TrayDroppable.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
// Looks through the target and its children, inactive ones included, for the tray first and then
// the bin. Null means the target takes no drops, which CheckForValidMove does not count as a
// refusal.
IDroppable* DroppableAt(RectTransform* target) {
    if (!target) return nullptr;
    if (auto* tray = target->gameObject()->GetComponentInChildren<TrayDroppable>(true)) return tray;
    if (auto* bin = target->gameObject()->GetComponentInChildren<BinDroppable>(true)) return bin;
    return nullptr;
}
}  // namespace

// A container without a ContainerSpriteUpdater counts as unlocked.
bool UIDragger::IsLocked() const {
    auto* view = GetComponent<ContainerSpriteUpdater>();
    return view && view->IsLocked();
}

void UIDragger::SetTarget(RectTransform* target) {
    targetPositionTransform = Ref<RectTransform>(target);
}

void UIDragger::HandleInvalidMove(GameObject* item, bool animate) {
    Log::Info("HandleInvalidMove");
    if (animate) ExtensionMethods::GentleRotateZ(transform(), 5, 0.05f);
    if (item) Destroy(item);
}

// Looked up afresh at each call, because the matching customer can change as orders are served. A
// null result makes CheckForValidMove refuse the press.
RectTransform* UIDragger::Target() const {
    if (!findMatchingCustomer) return targetPositionTransform.get();
    auto manager = CustomerManager::Instance();
    return manager ? manager->FindMatchingCustomerContainerRectTransform(containerType) : nullptr;
}

bool UIDragger::CheckForValidMove(bool animate) {
    RectTransform* target = Target();
    bool valid = target != nullptr;
    if (valid && !findMatchingCustomer)
        if (IDroppable* droppable = DroppableAt(target)) valid = droppable->Accepts(containerType);
    if (!valid)
        HandleInvalidMove(nullptr,
                          animate && (findMatchingCustomer ? CustomerManager::Instance() != nullptr : true));
    return valid;
}

bool UIDragger::Press() {
    auto state = CookingGameStateController::Instance();
    if (!state || state->currentState != CookingGameStateController::GameState::InGame || IsLocked())
        return false;
    if (dragExistingObject) return PressExisting();
    if (!draggableObjectTemplate || !CheckForValidMove(true)) return false;
    // CheckForValidMove has just refused a missing target, so this one is used without a test.
    RectTransform* target = Target();
    RectTransform* start =
        _StartingAnimationRect ? _StartingAnimationRect.get() : RectTransform::Of(gameObject());
    GameObject* item = Instantiate(draggableObjectTemplate, start->gameObject());
    if (!item) return false;
    auto* itemRect = RectTransform::Of(item);
    ExtensionMethods::SetWorldPointByAnchors(*itemRect, start->WorldCenter());
    auto* draggable = item->GetComponent<DraggableItem>();
    if (!draggable) draggable = item->AddComponent<DraggableItem>();
    draggable->type = containerType;
    // Cups keep the template's picture. Other items show the one for their upgrade level, and an
    // empty list is ruled out first because it has no entry to index.
    if (containerType != ContainerType::Cups && !upgradeSprites.empty())
        if (auto* image = item->GetComponent<Image>())
            image->SetSprite(Sprite::Load(upgradeSprites[static_cast<std::size_t>(
                CookingController::LevelIndex(containerType, static_cast<int>(upgradeSprites.size())))]));
    const Vec2 from = itemRect->WorldCenter();
    itemRect->SetParent(target->gameObject());
    ExtensionMethods::SetWorldPointByAnchors(*itemRect, from);
    itemRect->transform().localScale = {1, 1, 1};
    const bool unscaled = LevelController::Instance() && LevelController::Instance()->InTutorial();
    const float seconds = showDrag ? _AnimationSpeed : 0;
    // X and Y have tweens of their own, so Y can ease in by itself. In the tutorial they ignore
    // the time scale and so run even while time is stopped; with showDrag off they last 0 seconds.
    DOAnchorPosY(*itemRect, 0, seconds).SetEase(Ease::InSine).SetUpdate(unscaled);
    DOAnchorPosX(*itemRect, 0, seconds).SetUpdate(unscaled);

    OnEndDragAnimation.Invoke();
    if (IDroppable* droppable = DroppableAt(target)) droppable->OnObjectDropped(*item);
    if (findMatchingCustomer) {
        Customer* customer = target->gameObject()->GetComponentInParent<Customer>();
        // An index below 0 means that no entry can be served, so the item is destroyed. A type
        // that is not food gets -1 without a search through the order.
        const int index = customer && CookingSprites::ContainerTypeIsFoodItem(containerType)
                              ? Customer::FindFirstUnservedMatchingItem(
                                    *customer, CookingSprites::MapContainerTypeToFoodItem(containerType))
                              : -1;
        if (index < 0) {
            Destroy(item);
        } else {
            customer->MarkItemAsServed(index);
            if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Reward);
            customer->ShowCheckmark(item, target->gameObject());
        }
    }
    OnStartDragAnimation.Invoke();
    return true;
}

bool UIDragger::PressExisting() {
    if (down || resetting || !existingObject) return false;
    RectTransform& object = *existingObject;
    // The home values are taken once, on the first press, before anything here moves the object.
    // ResetPosition relies on them.
    if (!initialValuesSet_) {
        initialParent_ = Ref<GameObject>(object.gameObject()->parent());
        initialPosition_ = object.anchoredPosition();
        initialPivot_ = object.pivot();
        initialScale_ = object.transform().localScale;
        initialSiblingIndex_ = object.gameObject()->GetSiblingIndex();
        initialValuesSet_ = true;
    }
    // Set before the check and taken back when it fails. After a success it stays set until the
    // tween of ResetPosition completes, so a second press in between is refused.
    down = true;
    if (!CheckForValidMove(true)) {
        down = false;
        return false;
    }
    RectTransform* target = Target();
    auto* own = object.gameObject()->GetComponent<CustomAnimations>();
    // An object with its own animation keeps its parent and is merely raised in the sorting order.
    if (hasOwnAnimation) {
        if (own) ExtensionMethods::AddSortingTop(object, 3005);
    } else {
        const Vec2 from = object.WorldCenter();
        object.SetParent(target->gameObject());
        ExtensionMethods::SetWorldPointByAnchors(object, from);
        ExtensionMethods::AddSortingTop(object, 3005);
        const bool unscaled = LevelController::Instance() && LevelController::Instance()->InTutorial();
        const float seconds = showDrag ? CookingController::AnimationDuration : 0;
        DOAnchorPosY(object, 0, seconds).SetEase(Ease::InSine).SetUpdate(unscaled);
        DOAnchorPosX(object, 0, seconds).SetEase(Ease::Linear).SetUpdate(unscaled);
    }
    OnEndDragAnimation.Invoke();
    if (IDroppable* droppable = DroppableAt(target)) droppable->OnObjectDropped(*object.gameObject());
    OnStartDragAnimation.Invoke();
    return true;
}

void UIDragger::ResetPosition() {
    // Before the first press no parent is recorded, so there is nothing to go back to.
    if (!existingObject || !initialParent_) return;
    resetting = true;
    RectTransform& object = *existingObject;
    const Vec2 from = object.WorldCenter();
    // initialPosition_ is relative to the first parent, so that parent must be back before the
    // tween. Changing parent, scale or pivot can shift the object, hence the world centre is put
    // back after them.
    object.SetParent(initialParent_.get());
    object.transform().localScale = initialScale_;
    object.gameObject()->SetSiblingIndex(initialSiblingIndex_);
    object.SetPivot(initialPivot_);
    ExtensionMethods::SetWorldPointByAnchors(object, from);
    object.transform().SetEulerZ(0);
    DOAnchorPos(object, initialPosition_, 0.25f)
        .SetEase(Ease::InOutSine)
        .SetUpdate(true)
        .SetTarget(&object)
        .OnComplete([self = Ref<UIDragger>(this)] {
            if (!self || !self->existingObject) return;
            self->down = false;
            self->resetting = false;
            ExtensionMethods::RemoveSortingTop(*self->existingObject);
            if (auto* own = self->existingObject->gameObject()->GetComponent<CustomAnimations>())
                own->HandleEndAnimation();
        });
}

GameObject* UIDragger::BuildItem(GameObject* parent) {
    Image* image = UiBuild::Picture(parent, "Item", "teashop/ice", {}, {90, 90});
    // The item must not catch presses meant for what lies beneath it.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    image->gameObject()->AddComponent<DraggableItem>();
    return image->gameObject();
}

}  // namespace Nilo
