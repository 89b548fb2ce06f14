/*
 * Sets up a hinged branch for its wall and manages its contact with the frog. Awake fills in
 * missing references and settles the side and facing, then Start ties the hinge again. After that
 * Update watches for the frog passing above and counts down the delay that OnCollisionEnter2D
 * sets, so that lasting or repeated bumps do not pour out leaves.
 */
#include "actiongames/sling/Branch.h"

#include "hub/ambience/WallSnap.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/HingeJoint2D.h"
#include "platform/engine/render/ParticleSystem.h"

namespace Nilo {

using namespace engine;

void Branch::Awake() {
    if (!_Player)
        if (GameObject* player = GameObject::FindWithTag("Player")) _Player = Ref<GameObject>(player);
    if (_Leaves.empty())
        for (auto* leaves : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            _Leaves.emplace_back(leaves);
    // Without a wall snap there is no side to work out, so scale and hinge limits stay as they
    // were set.
    if (!_WallSnap) return;
    // A mirrored segment puts the branch on the other wall.
    GameObject* parent = gameObject()->parent();
    const bool mirrored = parent && parent->transform.lossyScale().x < 0;
    if (mirrored)
        _WallSnap->_Side =
            _WallSnap->_Side == WallSnap::Side::Right ? WallSnap::Side::Left : WallSnap::Side::Right;
    // The local scale makes up for the parent's mirroring. On the right, 1 under a parent of -1
    // and -1 under a parent of 1 both come out as -1 in the world.
    if (_WallSnap->_Side == WallSnap::Side::Right) {
        if (auto* hinge = GetComponent<HingeJoint2D>()) hinge->SetLimits({10, 0});
        transform().localScale = {mirrored ? 1.0f : -1.0f, 1, 1};
    } else if (mirrored) {
        transform().localScale = {-1, 1, 1};
    }
}

void Branch::Start() {
    // The wall snap has moved the branch: the hinge is tied again where it now grows.
    if (auto* hinge = GetComponent<HingeJoint2D>()) {
        hinge->SetEnabled(false);
        hinge->SetEnabled(true);
    }
}

void Branch::Update() {
    // Checked until it succeeds once. passed_ is never cleared here, so a frog that falls back
    // down goes through the branch.
    if (!passed_ && _Player && _Collider && _Player->transform.position().y > transform().position().y) {
        for (auto* collider : _Player->GetComponents<Collider2D>())
            Physics2D::IgnoreCollision(*_Collider, *collider);
        passed_ = true;
    }
    timeDelay -= Time::deltaTime();
}

void Branch::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player") || timeDelay >= 0.01f) return;
    // A puff of leaves from each bunch.
    for (auto& leaves : _Leaves)
        if (leaves) leaves->Emit(kLeafBurst);
    // Blocks further puffs for about a second; Update lets the value run below zero, which still
    // counts as ready.
    timeDelay = 1;
}

}  // namespace Nilo
