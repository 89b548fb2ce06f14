/*
 * Makes the Box2D revolute joint for a hinge; new limits mark it dirty, so Joint2D builds it again
 * with them before the next step.
 */
#include "platform/engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/engine/Math.h"

namespace engine {

void HingeJoint2D::SetLimits(Limits limits) {
    limits_ = limits;
    MarkDirty();
}

b2Joint* HingeJoint2D::Create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2) {
    b2RevoluteJointDef def;
    // The hinge turns this body about its anchor against the other body.
    def.Initialize(b, a, b2Vec2(worldA.x, worldA.y));
    def.enableLimit = useLimits;
    // The limits may come in either order, while Box2D needs lower <= upper: 30 and -10 become -10
    // to 30.
    def.lowerAngle = std::min(limits_.min, limits_.max) * math::kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * math::kDeg2Rad;
    def.collideConnected = enableCollision;
    // SayGoodbye reads this back as a Joint2D*, so it must be stored as exactly that type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return world.CreateJoint(&def);
}

}  // namespace engine
