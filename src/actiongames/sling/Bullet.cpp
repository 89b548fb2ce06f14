/*
 * Ends a shot on its first valid contact, or when it strays too far from the view. Start lets it
 * through the side walls, then either physics callback may finish it: both check hit, call Burst,
 * kill a frog if they find one and destroy the object. Only the trigger path also stops the flower
 * that fired.
 */
#include "actiongames/sling/Bullet.h"

#include "actiongames/sling/Controller.h"
#include "actiongames/sling/FlowerShoot.h"
#include "actiongames/sling/ObjectHolder.h"
#include "actiongames/sling/SlingController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/Camera.h"

namespace Games::Sling {

using namespace engine;
using Nilo::BonusGame::Sling::SlingController;

void Bullet::Start() {
    if (auto controller = Controller::Instance())
        for (auto* collider : gameObject()->GetComponentsInChildren<Collider2D>())
            controller->IgnoreWalls(*collider);
}

void Bullet::Update() {
    // A shot that met nothing would fly on for ever and the bodies would pile up.
    const Camera* camera = Camera::main();
    // With no main camera the distance is measured from the world's origin.
    const Vec2 centre = camera ? camera->transform().position().xy() : Vec2{};
    if (Vec2::Distance(transform().position().xy(), centre) > kFarAway) Destroy(gameObject());
}

void Bullet::Burst() {
    // Set before anything else so that a second contact, arriving before the object is gone,
    // cannot burst or kill again.
    hit = true;
    if (auto holder = ObjectHolder::Instance(); holder && holder->_BulletParticle)
        if (GameObject* burst = Instantiate(holder->_BulletParticle.get())) {
            burst->transform.SetPosition(transform().position());
            burst->SetActive(true);
            // The burst is an object of its own, so it outlives the bullet and needs its own
            // removal after 2 seconds.
            Destroy(burst, 2);
        }
}

// Ends the flower's endless shooting routine and disables the component, so its head stops
// tracking too. A shot without a flower skips this.
void Bullet::StopFlower() {
    if (!flowerShoot) return;
    flowerShoot->StopAllRoutines();
    flowerShoot->SetEnabled(false);
}

void Bullet::OnCollisionEnter2D(const Collision2D& collision) {
    if (hit) return;
    Burst();
    if (GameObject* other = collision.gameObject())
        if (auto* frog = other->GetComponentInParent<SlingController>()) frog->Die(true);
    Destroy(gameObject());
}

void Bullet::OnTriggerEnter2D(Collider2D& other) {
    // Triggers not tagged Player are flown through, whereas a solid collision with anything ends
    // the shot.
    if (hit || !other.gameObject()->CompareTag("Player")) return;
    Burst();
    if (auto* frog = other.gameObject()->GetComponentInParent<SlingController>()) {
        StopFlower();
        frog->Die(true);
    }
    Destroy(gameObject());
}

}  // namespace Games::Sling
