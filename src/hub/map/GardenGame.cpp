/*
 * Plays a mini-game card's unlock animation: the play button pops up, the icon regains its colour
 * and the card rocks. Each tween's handle is killed before a new one starts, so a repeated Unlock
 * restarts them.
 */
#include "hub/map/GardenGame.h"

#include "app/ReferenceHolder.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

namespace Nilo {

using namespace engine;

void GardenGame::Unlock() {
    if (_Sparkle) _Sparkle->SetActive(true);
    if (_PlayBtn) {
        Transform& play = _PlayBtn->transform();
        // Zero scale keeps the button out of sight during the quarter-second delay before it pops.
        play.localScale = {0, 0, 1};
        pop_.Kill();
        pop_ = DOScale(play, 1.0f, 0.75f).SetEase(Ease::OutBack).SetDelay(0.25f);
    }
    if (_Icon) {
        auto registry = ReferenceHolder::Instance();
        UiMaterial& material = _Icon->material();
        if (registry) material = registry->_DesaturatedMaterial;
        material.SetFloat("_HsvSaturation", 0);
        colour_.Kill();
        colour_ = DOVirtual::Float(0, 1, 0.5f, [icon = Ref<Image>(_Icon)](float v) {
                      if (icon) icon->material().SetFloat("_HsvSaturation", v);
                  }).SetTarget(Ref<Image>(_Icon));
    }
    rotate.Kill();
    Transform& card = transform();
    card.localEulerZ = -2.5f;
    // Five half-second swings between -2.5 and 2.5 degrees; the odd count ends at 2.5, so a last
    // short turn sets the card upright.
    rotate = DOLocalRotate(card, 2.5f, 0.5f)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(5, LoopType::Yoyo)
                 .OnComplete([self = Ref<GardenGame>(this)] {
                     if (self)
                         self->rotate = DOLocalRotate(self->transform(), 0, 0.25f).SetEase(Ease::InOutSine);
                 });
}

}  // namespace Nilo
