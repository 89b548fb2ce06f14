/*
 * Takes items thrown into the bin, either destroying a dropped object at once or playing a
 * two-step throw. DoTrash moves the item to the first point and then the second, opening the lid
 * between them; when the last move ends it logs the item, closes the lid, destroys the item and
 * counts the waste. `activeThrowing` is true while that runs.
 */
#include "teashop/BinDroppable.h"

#include "app/ExtensionMethods.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/EnumNames.h"
#include "player/GameLevelController.h"
#include "services/Analytics.h"
#include "teashop/DraggableItem.h"
#include "teashop/LevelController.h"

namespace Nilo {

using namespace engine;

// The item reports that it has left the tray before it is destroyed, while its component can still
// be reached.
void BinDroppable::OnObjectDropped(GameObject& dropped) {
    if (auto* item = dropped.GetComponent<DraggableItem>()) item->NotifyTrayObjectRemoved();
    Destroy(&dropped);
}

// Tweens are speed-based, so `speed` is a rate and not a duration: at 600 the item turns at 300
// degrees a second. It must be above 100, as the second move runs at speed - 100.
void BinDroppable::DoTrash(ContainerType type, RectTransform& item, float speed) {
    activeThrowing = true;
    RectTransform* first = point1 ? point1.get() : RectTransform::Of(gameObject());
    RectTransform* second = point2 ? point2.get() : RectTransform::Of(gameObject());
    // The position is read before the parent changes and restored after it, so the item does not
    // jump; the tween to {0, 0} then starts from where it was.
    const Vec2 from = item.WorldCenter();
    item.SetParent(first->gameObject());
    ExtensionMethods::SetWorldPointByAnchors(item, from);
    Ref<BinDroppable> self(this);
    Ref<RectTransform> moving(&item);
    DOLocalRotate(item.transform(), -25, speed * 0.5f).SetSpeedBased();
    DOAnchorPos(item, {0, 0}, speed)
        .SetSpeedBased()
        .SetEase(Ease::OutCubic)
        .OnComplete([self, moving, second, type, speed] {
            // The callbacks run later, when the bin or the item may be gone, so both refs are
            // tested first.
            if (!self || !moving) return;
            moving->SetParent(second->gameObject());
            if (self->lid)
                DOLocalRotate(self->lid->transform(), -37.45f, speed * 0.5f)
                    .SetSpeedBased()
                    .SetEase(Ease::OutQuart);
            DOLocalRotate(moving->transform(), 0, speed * 0.5f).SetSpeedBased().SetEase(Ease::InQuad);
            DOAnchorPos(*moving, {0, 0}, speed - 100)
                .SetSpeedBased()
                .SetEase(Ease::InQuad)
                .OnComplete([self, moving, type, speed] {
                    if (!self) return;
                    Services::Analytics::Analytics::LogEventWithParams(
                        "throw_away_item",
                        {{"kitchen", "dedo_dorov"},
                         {"level", GameLevelController::GetLevel(Enums::MainGames::VodirivAdiro_Boba)},
                         {"item_name", EnumNames<ContainerType>::ToName(type)}});
                    if (self->lid)
                        DOLocalRotate(self->lid->transform(), 0, speed * 0.5f)
                            .SetSpeedBased()
                            .SetEase(Ease::OutBack);
                    if (moving) Destroy(moving->gameObject());
                    self->activeThrowing = false;
                    if (auto level = LevelController::Instance()) level->IncreaseWaste();
                });
        });
}

}  // namespace Nilo
