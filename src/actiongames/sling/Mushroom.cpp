/*
 * Throws a colliding player off along the pad's own up axis, with a squash of the parent object
 * and a sound. Awake records the parent's height scale and finds the sound source; a landing then
 * restarts the squash from that recorded scale.
 */
#include "actiongames/sling/Mushroom.h"

#include <cmath>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "player/PlayerProfile.h"

namespace Games::Sling {

using namespace engine;

void Mushroom::Awake() {
    GameObject* parent = gameObject()->parent();
    initY = parent ? parent->transform.localScale.y : 1;
    // Climbs from this object through its parents and stops at the first AudioSource, so one on
    // the pad itself wins over one higher up.
    for (GameObject* go = gameObject(); go && !source; go = go->parent())
        source = Ref<AudioSource>(go->GetComponent<AudioSource>());
    if (source) {
        const float sfx = Nilo::App::m_PlayerProfile ? Nilo::App::m_PlayerProfile->_SFXVolume : 1.0f;
        source->SetVolume(source->volume() * math::Clamp01(sfx));
    }
}

void Mushroom::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    if (GameObject* parent = gameObject()->parent()) {
        // A new landing may cut a squash short. Killing the tweens and restoring the scale first
        // keeps the relative moves from starting at a half-squashed height and drifting; with
        // initY 1 and amount 0.4 the height goes 1, 0.6, 1.
        DOKill(parent->transform);
        parent->transform.localScale = {initY, initY, initY};
        const float amount = scaleAmount;
        Ref<GameObject> ref(parent);
        Tween::To(
            ref, [](GameObject& g) { return g.transform.localScale.y; },
            [](GameObject& g, const float& y) { g.transform.localScale.y = y; }, -amount, 0.2f)
            .SetRelative()
            .SetTarget(parent->transform)
            .OnComplete([ref, amount] {
                if (!ref) return;
                Tween::To(
                    ref, [](GameObject& g) { return g.transform.localScale.y; },
                    [](GameObject& g, const float& y) { g.transform.localScale.y = y; }, amount, 0.2f)
                    .SetRelative()
                    .SetTarget(ref->transform);
            });
    }
    if (Rigidbody2D* body = collision.collider ? collision.collider->attachedRigidbody() : nullptr) {
        const float angle = transform().eulerZ() * math::kDeg2Rad;
        // At 0 degrees this is (0, 1), at 90 degrees (-1, 0).
        const Vec2 up{-std::sin(angle), std::cos(angle)};
        // Clearing the velocity first makes the launch independent of how fast the player came in.
        body->SetVelocity({});
        body->AddForce(up * force, ForceMode2D::Impulse);
    }
    if (source) source->Play();
}

}  // namespace Games::Sling
