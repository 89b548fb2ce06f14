/*
 * Runs an endless shooting routine from Start and aims the head separately in Update. Each Shoot
 * swells the head and leaves Fire to the tween's completion, so the bullet comes out when the head
 * is largest. Fire reads the head's angle at that moment, which is how the aim reaches the bullet,
 * and gives the bullet a reference back to this flower so that a hit can stop it.
 */
#include "actiongames/sling/FlowerShoot.h"

#include <cmath>

#include "actiongames/sling/Bullet.h"
#include "actiongames/sling/SlingController.h"
#include "app/App.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/tween/TransformTweens.h"
#include "player/PlayerProfile.h"

namespace Games::Sling {

using namespace engine;

float FlowerShoot::ParentScaleX() const {
    GameObject* parent = gameObject()->parent();
    return parent ? parent->transform.localScale.x : 1;
}

void FlowerShoot::Start() {
    if (headTransform) startScale = headTransform->transform.localScale;
    StartRoutine(Shooting());
    if (shouldTarget)
        if (auto* frog = FindObjectOfType<Nilo::BonusGame::Sling::SlingController>(true))
            playerTransform = Ref<GameObject>(frog->gameObject());
    if (auto* source = GetComponent<AudioSource>()) {
        // Applied once, on top of the source's own volume; without a profile the factor is 1.
        const float sfx = Nilo::App::m_PlayerProfile ? Nilo::App::m_PlayerProfile->_SFXVolume : 1.0f;
        source->SetVolume(source->volume() * math::Clamp01(sfx));
    }
}

void FlowerShoot::OnDestroy() {
    StopAllRoutines();
}

Routine FlowerShoot::Shooting() {
    co_await WaitSeconds(startingDelay);
    for (;;) {
        if (shootingType == ShootingType::SingleShot) {
            Shoot();
        } else {
            for (int i = 0; i < 3; ++i) {
                Shoot();
                // The wait also follows the third shot, so with the defaults a triple round
                // repeats every 3.6 seconds and a single one every 3.
                co_await WaitSeconds(tripleShotDelay);
            }
        }
        co_await WaitSeconds(shootInterval);
    }
}

void FlowerShoot::Shoot() {
    if (!headTransform) {
        Fire();
        return;
    }
    // The swelling takes half of scaleDuration, so with the default of 1 the bullet leaves 0.5
    // seconds after the call. Without a head it leaves at once.
    DOScale(headTransform->transform, startScale * 1.2f, scaleDuration * 0.5f)
        .SetEase(Ease::OutBack)
        .OnComplete([self = Ref<FlowerShoot>(this)] {
            // The flower may be destroyed while the tween runs.
            if (!self) return;
            if (self->headTransform)
                DOScale(self->headTransform->transform, self->startScale, self->scaleDuration * 0.5f)
                    .SetEase(Ease::OutBack);
            self->Fire();
        });
}

void FlowerShoot::Fire() {
    if (auto* source = GetComponent<AudioSource>()) source->Play();
    if (!bulletTemplate) return;
    GameObject* bullet = Instantiate(bulletTemplate.get());
    if (!bullet) return;
    const Vec3 at = shootPoint ? shootPoint->transform.position() : transform().position();
    bullet->transform.SetPosition(at);
    bullet->transform.localEulerZ = 0;
    bullet->SetActive(true);
    if (auto* b = bullet->GetComponent<Bullet>()) b->flowerShoot = Ref<FlowerShoot>(this);
    const float angle =
        (headTransform ? headTransform->transform.eulerZ() : transform().eulerZ()) * math::kDeg2Rad;
    const Vec2 right{std::cos(angle), std::sin(angle)};
    // The signs of both scales turn the shot round for a mirrored flower, and their sizes also
    // change its speed: a scale of 0.5 halves the 20.
    if (auto* body = bullet->GetComponent<Rigidbody2D>())
        body->SetVelocity(right * (20 * ParentScaleX() * transform().localScale.x));
}

void FlowerShoot::Update() {
    if (!headTransform) return;
    if (shouldTarget && playerTransform) {
        const Vec2 d = playerTransform->transform.position().xy() - headTransform->transform.position().xy();
        float angle = std::atan2(d.y, d.x) * math::kRad2Deg;
        // Makes up for the sign flip in Fire. Under a parent scaled -1, a frog straight to the
        // left gives 180, stored as 0; Fire then multiplies (1, 0) by -20 and the bullet flies
        // left.
        if (ParentScaleX() < 0) angle -= 180;
        headTransform->transform.SetEulerZ(angle);
    }
    // Petals copy the head's height scale each frame, so they swell with it on every shot.
    for (auto& petal : headFlowers)
        if (petal) petal->transform.localScale = {1, headTransform->transform.localScale.y, 0};
}

}  // namespace Games::Sling
