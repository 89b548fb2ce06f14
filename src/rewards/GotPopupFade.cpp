/*
 * Runs the timed close and the fade-out of a popup on two tween handles, timer and fade. Showing
 * stops both before a new timer starts, and closing kills both before it fades.
 */
#include "rewards/GotPopupFade.h"

#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace Nilo {

using namespace engine;

void GotPopupFade::Reset(CanvasGroup* whole) {
    Stop();
    if (whole) whole->SetAlpha(1);
}

void GotPopupFade::StartTimer(const Object& owner, float seconds, std::function<void()> done) {
    timer = DOVirtual::DelayedCall(seconds, std::move(done)).SetTarget(TweenTarget(&owner));
}

void GotPopupFade::FadeOut(CanvasGroup* whole, GameObject* panel) {
    timer.Kill();
    fade.Kill();
    // The fade finishes a second after this call, so the panel may be gone by then; the Ref is
    // tested before use.
    Ref<GameObject> hide(panel);
    auto hidden = [hide] {
        if (hide) hide->SetActive(false);
    };
    if (!whole) {
        hidden();
        return;
    }
    fade = DOFade(*whole, 0, 0.5f).SetEase(Ease::InOutSine).SetDelay(0.5f).OnComplete(hidden);
}

void GotPopupFade::Stop() {
    timer.Kill();
    fade.Kill();
}

}  // namespace Nilo
