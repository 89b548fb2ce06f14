#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/physics/Physics2D.h"

namespace Games::Sling {

class FlowerShoot;

// A shot of a shooting flower: the first thing it meets ends it; the frog dies of it.
class Bullet : public engine::Component, public engine::PhysicsCallbacks {
public:
    engine::Ref<FlowerShoot> flowerShoot;
    bool hit = false;
    // Beyond this distance from the view's centre a shot that met nothing is taken away.
    static constexpr float kFarAway = 40;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Burst();
    void StopFlower();
};

}  // namespace Games::Sling
