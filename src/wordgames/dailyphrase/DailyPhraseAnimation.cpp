/*
 * Slides a popup's banner in and out over a dimming fade. Open and Close share the active flag of
 * _ObjToDeactivate as the open state: Open sets it, and Close clears it once the banner has left.
 */
#include "wordgames/dailyphrase/DailyPhraseAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Nilo {

using namespace engine;

namespace {
void FadeButton(Image* fade, bool interactable) {
    if (!fade) return;
    if (auto* button = fade->GetComponent<Button>()) button->SetInteractable(interactable);
}
}  // namespace

void DailyPhraseAnimation::Open() {
    // Still active while the closing slide runs, so an Open during that second does nothing.
    if (_ObjToDeactivate && _ObjToDeactivate->activeSelf()) return;
    AnimationParent::Open();
    if (_Fade) {
        _Fade->gameObject()->SetActive(true);
        FadeButton(_Fade.get(), false);
        _Fade->SetAlpha(0);
        DOFade(*_Fade, 0.2f, 0.5f).SetEase(Ease::InOutSine);
    }
    if (_ObjToDeactivate) _ObjToDeactivate->SetActive(true);
    if (!_Banner) return;
    _Banner->SetAnchoredPosition({_Banner->anchoredPosition().x, StartY});
    // The fade takes clicks only after the banner lands; the callback captures the reference, not
    // this.
    DOAnchorPosY(*_Banner, OpenY, 1).SetEase(Ease::OutBack).OnComplete([fade = _Fade] {
        FadeButton(fade.get(), true);
    });
}

void DailyPhraseAnimation::Close() {
    AnimationParent::Close();
    if (_Fade) {
        Tween::KillAll(_Fade.get());
        // Waits 0.5 s, then fades for 0.5 s, ending together with the banner's 1 s slide.
        DOFade(*_Fade, 0, 0.5f).SetDelay(0.5f).SetEase(Ease::InOutSine).OnComplete([fade = _Fade] {
            if (fade) fade->gameObject()->SetActive(false);
        });
    }
    // With no banner there is no slide to wait for, so the panel goes at once.
    if (!_Banner) {
        if (_ObjToDeactivate) _ObjToDeactivate->SetActive(false);
        return;
    }
    Tween::KillAll(_Banner.get());
    DOAnchorPosY(*_Banner, CloseY, 1).SetEase(Ease::InBack).OnComplete([panel = _ObjToDeactivate] {
        if (panel) panel->SetActive(false);
    });
}

}  // namespace Nilo
