#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics2D.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace Nilo {

class WallSnap;

// A branch growing from a side wall on a hinge: the frog can bump it from below and swing it
// aside; once the frog has climbed past, it no longer touches the frog at all.
class Branch : public engine::Component, public engine::PhysicsCallbacks {
public:
    engine::Ref<WallSnap> _WallSnap;
    engine::Ref<engine::GameObject> _Player;
    engine::Ref<engine::Collider2D> _Collider;
    std::vector<engine::Ref<engine::ParticleSystem>> _Leaves;
    float timeDelay = 0;

    static constexpr int kLeafBurst = 8;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool passed_ = false;
};

}  // namespace Nilo
