/*
 * Takes what lands on the tray: a cup becomes the tray's current cup, and an ingredient goes into
 * that cup. Accepts tells beforehand whether a type is welcome, and OnObjectDropped then does the
 * work, reading the type from the object's DraggableItem. Both depend on currentObject, which is
 * either empty or holds the cup. An ingredient object afterwards returns to its owning UIDragger
 * or is destroyed.
 */
#include "teashop/TrayDroppable.h"

#include "app/ExtensionMethods.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "teashop/BinDroppable.h"
#include "teashop/Cup.h"
#include "teashop/CustomAnimations.h"
#include "teashop/CustomerManager.h"
#include "teashop/CustomerOrder.h"
#include "teashop/DraggableItem.h"
#include "teashop/LevelController.h"
#include "teashop/UIDragger.h"

namespace Nilo {

using namespace engine;

namespace {
std::optional<ContainerType> TypeOf(GameObject& dropped) {
    if (auto* item = dropped.GetComponent<DraggableItem>()) return item->type;
    Log::Error("Dropped object has neither UIDragger nor DraggableItem!");
    return std::nullopt;
}
}  // namespace

bool TrayDroppable::IsValidMove(GameObject& dropped) {
    auto type = TypeOf(dropped);
    return type && Accepts(*type);
}

// A cup needs an empty tray, and the other types need a cup on it. Milk, ice and tea are further
// refused once the cup has its share. Types without a case of their own pass here, and for
// toppings AddTopping reports the outcome at the drop.
bool TrayDroppable::Accepts(ContainerType type) {
    Cup* cup = currentObject.get();
    switch (type) {
        case ContainerType::Cups:
            return !cup;
        case ContainerType::Milk:
            return cup && !cup->HasMilk();
        case ContainerType::IceBox:
            return cup && !cup->HasFullIce();
        case ContainerType::Tea_Matcha:
        case ContainerType::Tea_Oolong:
        case ContainerType::Tea_Thai:
            return cup && !cup->HasTea();
        default:
            return cup != nullptr;
    }
}

void TrayDroppable::OnObjectDropped(GameObject& dropped) {
    auto type = TypeOf(dropped);
    if (!type) return;
    if (*type == ContainerType::Cups) {
        if (auto* cup = dropped.GetComponent<Cup>()) HandleCupDrop(*cup);
        return;
    }
    auto* item = dropped.GetComponent<DraggableItem>();
    Ref<UIDragger> owner = item ? item->owner : Ref<UIDragger>();
    Cup* cup = currentObject.get();
    // Without a cup there is nothing to fill. A created item ends here, while an object with an
    // owner goes on to finish, which sends it home.
    if (!cup && !owner) {
        Destroy(&dropped);
        return;
    }
    bool success = false;
    const int value = static_cast<int>(*type);
    if (cup) {
        if (value >= 0 && value <= 3)
            success = cup->AddTopping(*type);
        else if (*type == ContainerType::Milk)
            success = cup->AddMilk();
        else if (*type == ContainerType::IceBox)
            cup->AddIce();
        else if (*type == ContainerType::Tea_Matcha || *type == ContainerType::Tea_Oolong ||
                 *type == ContainerType::Tea_Thai)
            success = cup->AddTea(*type);
    }
    // A container's own object goes back to it; a created item is used up.
    Ref<GameObject> object(&dropped);
    // This may run at once or after the release animation, so it holds references and tests them
    // when it runs.
    auto finish = [owner, object] {
        if (owner)
            owner->ResetPosition();
        else if (object)
            Destroy(object.get());
    };
    auto* own = dropped.GetComponent<CustomAnimations>();
    if (success && own && cup) {
        own->HandleReleaseAnimation();
        DOVirtual::DelayedCall(own->GetReleaseAnimationDuration(), finish).SetTarget(this);
    } else {
        finish();
    }

    auto manager = CustomerManager::Instance();
    if (manager && !manager->activeCustomers.empty() &&
        !CustomerOrder::CheckIfLastContainerMatchesAnyOrderDrink(*type)) {
        DOVirtual::DelayedCall(
            1.5f,
            [] {
                // The shop may have changed during the 1.5 seconds, so the bin, the customers and
                // the level are looked up again before the tutorial step.
                auto customers = CustomerManager::Instance();
                auto* bin = FindObjectOfType<BinDroppable>();
                if (bin && !bin->activeThrowing && customers && !customers->activeCustomers.empty())
                    if (auto level = LevelController::Instance()) level->DoTutorial(1);
            },
            true)
            .SetTarget(this);
    }
}

void TrayDroppable::HandleCupDrop(Cup& cup) {
    if (currentObject) {
        Destroy(cup.gameObject());
        return;
    }
    currentObject = Ref<Cup>(&cup);
    auto* rect = RectTransform::Of(cup.gameObject());
    // The world centre is taken before the parent changes and put back after it, so the cup slides
    // to cupPosition from where it was.
    const Vec2 from = rect->WorldCenter();
    rect->SetParent(gameObject());
    ExtensionMethods::SetWorldPointByAnchors(*rect, from);
    DOAnchorPos(*rect, cupPosition, 0.25f);
    if (auto* item = cup.GetComponent<DraggableItem>()) item->SetTrayReference(this);
    if (auto level = LevelController::Instance()) level->StopCupTween();
}

}  // namespace Nilo
