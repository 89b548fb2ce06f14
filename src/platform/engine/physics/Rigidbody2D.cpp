/*
 * Ties a component to one Box2D body. The settings live in the component's own fields, so they can
 * be set before a body exists; EnsureBody builds the body from them on first need, and the setters
 * pass later changes on. PushPose carries the transform into the body and PullPose carries the
 * result back, with the simulation step meant to run between them. Both record the pose in
 * lastPosition_ and lastAngle_, which is how a move made by the game is told from one made by the
 * simulation. Angles are degrees here and radians in Box2D.
 */
#include "platform/engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"

namespace engine {

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

// Copies the settings alone. The body, the collider list and the pending velocities start at their
// defaults, so two components never share one b2Body, and the copy builds its own in EnsureBody.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_),
      neverSleeps_(other.neverSleeps_) {}

Rigidbody2D::~Rigidbody2D() = default;

b2Body* Rigidbody2D::EnsureBody() {
    if (body_) return body_;
    auto& physics = Physics2D::Get();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    const Vec3 p = transform().position();
    def.position.Set(p.x, p.y);
    def.angle = transform().eulerZ() * math::kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.allowSleep = !neverSleeps_;
    // Velocities set while there was no body were kept in the pending fields and take effect here.
    def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
    def.angularVelocity = pendingAngular_ * math::kDeg2Rad;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics.world().CreateBody(&def);
    // Recording the starting pose keeps the first PushPose from taking the creation itself for a
    // move.
    lastPosition_ = {p.x, p.y};
    lastAngle_ = def.angle;
    physics.Register(*this);
    ApplyMass();
    return body_;
}

void Rigidbody2D::DestroyBody() {
    // The loop runs over a copy, so colliders_ may change during a Detach without breaking the
    // iteration.
    for (auto* c : std::vector(colliders_)) c->Detach();
    colliders_.clear();
    if (body_) {
        auto& physics = Physics2D::Get();
        physics.world().DestroyBody(body_);
        physics.Unregister(*this);
    }
    body_ = nullptr;
}

// Replaces the mass Box2D worked out from the shapes by mass_ and scales the rotational inertia by
// the same ratio, which keeps the shapes' distribution of mass. With a measured mass of 4, an
// inertia of 2 and mass_ 1, the inertia becomes 0.5. If no mass was measured, a tenth of mass_
// stands in and the division by zero is avoided.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    b2MassData data;
    body_->GetMassData(&data);
    const float measured = data.mass;
    data.I = measured > 0 ? data.I * mass_ / measured : mass_ * 0.1f;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::OnEnable() {
    EnsureBody()->SetEnabled(true);
    // Children's colliders enabled before this body existed stand on bodies of their own.
    for (auto* c : gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->attachedRigidbody() == this && c->rigidbody_ != this) {
            // Colliders already on this body, or belonging to a nearer one, have been filtered
            // out, so just the misplaced ones are moved over.
            c->Detach();
            c->Attach();
        }
}

// The body is kept, not destroyed, so OnEnable can switch the same one on again.
void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (body_) {
        // Box2D recomputes the mass from the shapes when the type changes, so the set mass must be
        // applied again afterwards.
        body_->SetType(ToBox2D(type));
        ApplyMass();
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Box2D turns a mass of zero or less into 1, so the floor keeps a tiny mass tiny.
    mass_ = std::max(mass, 0.0001f);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    // A body put to sleep while nothing pulled it would not feel the new pull.
    body_->SetAwake(true);
}

void Rigidbody2D::SetNeverSleeps(bool never) {
    neverSleeps_ = never;
    if (body_) body_->SetSleepingAllowed(!never);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) body_->SetFixedRotation(freeze);
}

// Once there is a body, its own velocity is the answer; pendingVelocity_ then holds the last value
// set, not the current one.
Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    pendingVelocity_ = velocity;
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * math::kRad2Deg : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngular_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * math::kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

// An impulse changes the velocity at once: 6 on a mass of 2 adds 3. A force acts over the next
// step: 6 on the same mass for 0.02 seconds adds 0.06. Either wakes a sleeping body, and just
// dynamic bodies respond.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = EnsureBody();
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    b2Body* body = EnsureBody();
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
    else
        body->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = EnsureBody();
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

void Rigidbody2D::PushPose() {
    if (!body_) return;
    const Vec3 p = transform().position();
    const float angle = transform().eulerZ() * math::kDeg2Rad;
    // Moved by its transform since the last step (or placed by the game): the body follows.
    if (std::fabs(p.x - lastPosition_.x) > 1e-6f || std::fabs(p.y - lastPosition_.y) > 1e-6f ||
        std::fabs(angle - lastAngle_) > 1e-6f) {
        // This places the body without changing its velocity. Doing it for unmoved bodies too
        // would wake them on each call and keep them from sleeping.
        body_->SetTransform(b2Vec2(p.x, p.y), angle);
        body_->SetAwake(true);
    }
    lastPosition_ = {p.x, p.y};
    lastAngle_ = angle;
}

void Rigidbody2D::PullPose() {
    if (!body_ || type_ == RigidbodyType2D::Static || !body_->IsEnabled()) return;
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    Transform& t = transform();
    const float z = t.position().z;
    t.SetPosition({p.x, p.y, z});
    if (!freezeRotation_) t.SetEulerZ(angle * math::kRad2Deg);
    lastPosition_ = {p.x, p.y};
    // A frozen body's angle is not written to the transform, so the transform's own angle is
    // remembered; otherwise the next PushPose could mistake the difference for a turn made by the
    // game.
    lastAngle_ = freezeRotation_ ? t.eulerZ() * math::kDeg2Rad : angle;
}

}  // namespace engine
