#include "platform/engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

b2Joint* SpringJoint2D::Create(b2World& world, b2Body* a, b2Body* b, Vec2 worldA, Vec2 worldB) {
    b2DistanceJointDef def;
    def.Initialize(a, b, b2Vec2(worldA.x, worldA.y), b2Vec2(worldB.x, worldB.y));
    if (!autoConfigureDistance) def.length = std::max(distance, b2_linearSlop);
    // A spring: it may stretch and shrink freely; the stiffness pulls it back to its length.
    def.minLength = 0;
    def.maxLength = 1e6f;
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, a, b);
    def.collideConnected = enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return world.CreateJoint(&def);
}

}  // namespace engine
