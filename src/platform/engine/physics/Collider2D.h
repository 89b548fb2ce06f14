#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

// A shape in the 2D world: solid, or a trigger that only reports overlaps. Without a body above
// it, it stands on a static body of its own that follows its transform.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction = 0.4f;
    float bounciness = 0;
    // A one-way collider stops only what comes down onto it from above: a body rising, or with
    // its centre below the collider's top, passes through.
    bool oneWay = false;

    // The body it moves with, or null when it stands on its own.
    Rigidbody2D* attachedRigidbody() const;
    // Its world centre.
    Vec2 center() const;
    b2Fixture* fixture() const { return fixture_; }

    // Builds the shape again (after a change of size or scale).
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The shape in the frame of its body: centre, angle (radians) and the object's scale.
    virtual std::unique_ptr<b2Shape> MakeShape(Vec2 center, float angle, Vec2 scale) const = 0;

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    void Attach();
    void Detach();
    void PushOwnPose();

    bool isTrigger_ = false;
    Vec2 offset_;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
    Rigidbody2D* rigidbody_ = nullptr;
    Vec2 lastPosition_;
    float lastAngle_ = 0;
};

}  // namespace engine
