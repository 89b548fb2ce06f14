/*
 * Keeps a Box2D joint in line with its component's settings. Setters and OnEnable() only mark it
 * dirty; Physics2D calls Tie() before each step, which drops the old joint and has the subclass
 * create a new one once both bodies are active. Disabling or destroying the component unties it.
 */
#include "platform/engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::Joint2D(const Joint2D& other)
    : Component(other),
      enableCollision(other.enableCollision),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      toBody_(other.toBody_) {}

Joint2D::~Joint2D() = default;

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    // With no joint the same value still goes through: after the connected body is destroyed,
    // passing null must clear toBody_ so that the joint can tie to the world.
    if (connectedBody_.get() == body && joint_) return;
    connectedBody_ = Ref<Rigidbody2D>(body);
    toBody_ = body != nullptr;
    dirty_ = true;
}

void Joint2D::SetAnchor(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    dirty_ = true;
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    if (anchor == connectedAnchor_) return;
    connectedAnchor_ = anchor;
    dirty_ = true;
}

void Joint2D::Tie() {
    if (joint_ && !dirty_) return;
    // Untie() leaves dirty_ set, so each early return below means another try before the next
    // step.
    Untie();
    auto* own = GetComponent<Rigidbody2D>();
    if (!own || !own->isActiveAndEnabled()) return;
    auto& physics = Physics2D::Get();
    b2Body* a = own->EnsureBody();
    b2Body* b = physics.ground();
    Vec2 worldB = connectedAnchor_;
    if (toBody_) {
        if (!connectedBody_ || !connectedBody_->isActiveAndEnabled()) return;
        b = connectedBody_->EnsureBody();
        worldB = connectedBody_->transform().TransformPoint(Vec3(connectedAnchor_)).xy();
    }
    // Box2D does not allow a joint between a body and itself.
    if (a == b) return;
    const Vec2 worldA = transform().TransformPoint(Vec3(anchor_)).xy();
    joint_ = Create(physics.world(), a, b, worldA, worldB);
    dirty_ = false;
}

void Joint2D::Untie() {
    // DestroyJoint() needs the living world, which is reached through the engine.
    if (joint_ && Engine::Exists()) Physics2D::Get().world().DestroyJoint(joint_);
    joint_ = nullptr;
    dirty_ = true;
}

void Joint2D::OnEnable() {
    dirty_ = true;
    Physics2D::Get().Register(*this);
}

void Joint2D::OnDisable() {
    Untie();
    if (Engine::Exists()) Physics2D::Get().Unregister(*this);
}

void Joint2D::OnDestroy() {
    Untie();
    if (Engine::Exists()) Physics2D::Get().Unregister(*this);
}

}  // namespace engine
