#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body in the 2D world. Its colliders are those on its object and its children that have no
// nearer body of their own. The mass is set, not measured from the shapes.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // A body that never sleeps keeps noticing what moves into it by its transform alone (the
    // colliders without a body of their own).
    bool neverSleeps() const { return neverSleeps_; }
    void SetNeverSleeps(bool never);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 position() const;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    // Counter-clockwise for a positive torque.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    b2Body* body() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    friend class Joint2D;
    b2Body* EnsureBody();
    void DestroyBody();
    void ApplyMass();
    void PushPose();
    void PullPose();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1, gravityScale_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool neverSleeps_ = false;
    Vec2 pendingVelocity_;
    float pendingAngular_ = 0;
    b2Body* body_ = nullptr;
    Vec2 lastPosition_;
    float lastAngle_ = 0;
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
