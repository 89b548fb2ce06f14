#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
}

namespace Nilo {

// The shared life of the got-item, several-items and got-song popups: opaque when shown, closing
// themselves a while after they show, and fading out before the panel hides.
struct GotPopupFade {
    engine::TweenHandle timer;
    engine::TweenHandle fade;

    // The panel opaque again, and Close after `seconds` on `owner`'s life.
    template <class Popup>
    void Shown(Popup& owner, engine::CanvasGroup* whole, float seconds) {
        Reset(whole);
        engine::Ref<Popup> self(&owner);
        StartTimer(owner, seconds, [self] {
            if (self) self->Close();
        });
    }
    // The whole panel to 0 in 0.5 s after 0.5 s, then the panel hidden.
    void FadeOut(engine::CanvasGroup* whole, engine::GameObject* panel);
    void Stop();

private:
    void Reset(engine::CanvasGroup* whole);
    void StartTimer(const engine::Object& owner, float seconds, std::function<void()> done);
};

}  // namespace Nilo
