/*
 * Catches one prey at a time in two strokes. SetTarget starts a tween that carries the tip out;
 * its completion attaches the prey and sets retracting, after which Update pulls the tip back and
 * destroys the prey at the mouth. The doing flag spans both strokes and turns away new prey until
 * the tongue is home.
 */
#include "actiongames/sling/FrogTongue.h"

#include "actiongames/sling/SlingBee.h"
#include "actiongames/sling/SlingController.h"
#include "hub/ambience/ButterflyWings.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/tween/TransformTweens.h"

namespace Nilo {

using namespace engine;

void FrogTongue::SetTarget(GameObject* prey) {
    if (doing || !prey) return;
    // Taking away the collider and wings keeps the prey from being touched or flapping on while
    // the tongue is on its way.
    if (auto* collider = prey->GetComponent<Collider2D>()) Destroy(collider);
    if (auto* wings = prey->GetComponent<ButterflyWings>()) Destroy(wings);
    if (!_ActualTarget) return;
    _EndTarget = Ref<GameObject>(prey);
    doing = true;
    // Aims at where the prey is now; later movement is not followed.
    DOMove(_ActualTarget->transform, prey->transform.position(), dur)
        .SetEase(ease)
        .SetTarget(this)
        .OnComplete([self = Ref<FrogTongue>(this)] {
            if (!self) return;
            GameObject* caught = self->_EndTarget.get();
            // The prey may have vanished during the outward stroke; the tongue then returns empty,
            // or doing would stay set.
            if (!caught || !self->_ActualTarget) {
                self->retracting = true;
                return;
            }
            if (auto* bee = caught->GetComponent<SlingBee>()) Destroy(bee);
            // As a child of the tip, the prey is carried home without further code.
            caught->SetParent(self->_ActualTarget.get());
            self->retracting = true;
        });
}

void FrogTongue::Update() {
    if (!doing || !_StartTarget || !_ActualTarget) {
        // Nothing to reach for: the tongue stays in the mouth.
        transform().localScale = {};
        return;
    }
    const Vec2 mouth = _StartTarget->transform.position().xy();
    Vec2 tip = _ActualTarget->transform.position().xy();
    if (retracting) {
        const Vec2 back = mouth - tip;
        const float step = kRetractSpeed * Time::deltaTime();
        // Snaps to the mouth when the rest is within one step, for example 0.5 at 0.02 seconds a
        // frame. This prevents overshooting and a division by zero when the tip is already there.
        tip = back.magnitude() <= step ? mouth : tip + back * (step / back.magnitude());
        _ActualTarget->transform.SetPosition({tip.x, tip.y, 0});
        if (Vec2::Distance(tip, mouth) < 0.1f) {
            if (_EndTarget) Destroy(_EndTarget.get());
            _EndTarget.Reset();
            doing = retracting = false;
            transform().localScale = {};
            return;
        }
    }
    BonusGame::Sling::SlingController::Stretch(*gameObject(), mouth, tip, _ScaleInput);
}

}  // namespace Nilo
