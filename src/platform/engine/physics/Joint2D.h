#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class b2Joint;
class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;

// A joint between the body on its object and `connectedBody` (or the world). Anchors are points
// in each object's own space; for the world, `connectedAnchor` is a world point. A change of the
// anchors or the body ties the joint again before the next step.
class Joint2D : public Component {
public:
    Joint2D() = default;
    Joint2D(const Joint2D& other);
    ~Joint2D() override;

    Ref<Rigidbody2D> connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool enableCollision = false;

    b2Joint* joint() const { return joint_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Makes the Box2D joint between the two bodies at the two world anchors.
    virtual b2Joint* Create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) = 0;
    void MarkDirty() { dirty_ = true; }

private:
    friend class Physics2D;
    void Tie();
    void Untie();
    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_, connectedAnchor_;
    b2Joint* joint_ = nullptr;
    bool dirty_ = true;
    bool toBody_ = false;  // tied to a body, not to the world: nothing ties once that body is gone
};

}  // namespace engine
