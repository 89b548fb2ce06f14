/*
 * Ties a component to a Box2D fixture while it is enabled. Attach() puts the fixture on the rigid
 * body found on the object or above it, or else on a static body of its own, and registers with
 * Physics2D; Detach() undoes this. The shape is fixed at that moment, so Refresh() runs both to
 * take up new values. PushOwnPose() moves the static body after its transform before a step.
 */
#include "platform/engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

// The Box2D pointers stay null, so the copy makes a fixture of its own when it is enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      friction(other.friction),
      bounciness(other.bounciness),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_) {}

Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

Vec2 Collider2D::center() const {
    return transform().TransformPoint(Vec3(offset_)).xy();
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    Refresh();
}

void Collider2D::Refresh() {
    // While detached there is nothing to rebuild; the next Attach() reads the current values.
    if (!fixture_ && !ownBody_) return;
    Detach();
    Attach();
}

void Collider2D::Attach() {
    if (fixture_) return;
    auto& physics = Physics2D::Get();
    b2Body* body = nullptr;
    Vec2 bodyPosition;
    float bodyAngle = 0;
    if (Rigidbody2D* rb = attachedRigidbody()) {
        rigidbody_ = rb;
        body = rb->EnsureBody();
        // The shape sits where the transforms say; a body moved while it was off catches up first.
        rb->PushPose();
        rb->colliders_.push_back(this);
        const b2Vec2 p = body->GetPosition();
        bodyPosition = {p.x, p.y};
        bodyAngle = body->GetAngle();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vec3 p = transform().position();
        def.position.Set(p.x, p.y);
        def.angle = transform().eulerZ() * math::kDeg2Rad;
        ownBody_ = physics.world().CreateBody(&def);
        body = ownBody_;
        bodyPosition = {p.x, p.y};
        bodyAngle = def.angle;
        lastPosition_ = bodyPosition;
        lastAngle_ = bodyAngle;
    }
    const Vec2 world = center();
    // The world offset is turned back into the body's frame: with the body at (2, 0) turned 90
    // degrees and the centre at (2, 3), (0, 3) becomes (3, 0).
    const Vec2 local = math::Rotate(world - bodyPosition, -bodyAngle * math::kRad2Deg);
    const float angle = transform().eulerZ() * math::kDeg2Rad - bodyAngle;
    const Vec3 s = transform().lossyScale();
    // Mirroring makes a scale negative, which the shapes' minimum size would otherwise turn into a
    // sliver.
    std::unique_ptr<b2Shape> shape = MakeShape(local, angle, {std::fabs(s.x), std::fabs(s.y)});
    b2FixtureDef def;
    def.shape = shape.get();
    def.isSensor = isTrigger_;
    def.friction = friction;
    def.restitution = bounciness;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture copies the shape, so `shape` may go at the end of this method.
    fixture_ = body->CreateFixture(&def);
    // Adding a fixture with density makes Box2D recompute the body's mass, so this has to come
    // after it.
    if (rigidbody_) rigidbody_->ApplyMass();
    physics.Register(*this);
}

void Collider2D::Detach() {
    // During shutdown the engine may be gone, and Physics2D::Get() needs it.
    auto* physics = Engine::Exists() ? &Physics2D::Get() : nullptr;
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        if (fixture_ && rigidbody_->body_) rigidbody_->body_->DestroyFixture(fixture_);
        rigidbody_->ApplyMass();
    }
    // Destroying the body destroys its fixture too, so that one needs no call of its own.
    if (ownBody_ && physics) physics->world().DestroyBody(ownBody_);
    fixture_ = nullptr;
    ownBody_ = nullptr;
    rigidbody_ = nullptr;
    if (physics) physics->Unregister(*this);
}

void Collider2D::PushOwnPose() {
    if (!ownBody_) return;
    const Vec3 p = transform().position();
    const float angle = transform().eulerZ() * math::kDeg2Rad;
    // SetTransform also updates the broad phase, so a collider that stands still skips it.
    if (std::fabs(p.x - lastPosition_.x) > 1e-6f || std::fabs(p.y - lastPosition_.y) > 1e-6f ||
        std::fabs(angle - lastAngle_) > 1e-6f)
        ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
    lastPosition_ = {p.x, p.y};
    lastAngle_ = angle;
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::OnDestroy() {
    Detach();
}

}  // namespace engine
