#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class GameObject;

// A touch between two solid colliders, as the receiving side sees it: `collider` is the other
// one, `otherCollider` this side's. The normal points from the other collider towards this one.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Vec2 point;
    Vec2 normal;
    // This side's velocity at the touch minus the other's.
    Vec2 relativeVelocity;
    GameObject* gameObject() const;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Mixed into a component that wants to hear of touches. Touches are gathered during the physics
// step and told after it, so a handler may destroy either object.
class PhysicsCallbacks {
public:
    virtual ~PhysicsCallbacks() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // Every physics step while the two overlap, the step they first touch included.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// The 2D world on Box2D, stepped once per fixed step after the FixedUpdate pass. Bodies moved
// through their transform push that pose before the step; dynamic bodies write theirs back after.
class Physics2D final : public EngineModule {
public:
    Physics2D();
    ~Physics2D() override;

    static Physics2D& Get();

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
    // Solver iterations per step; the flight preview of the frog-sling game divides by it too.
    static int velocityIterations();
    static void SetVelocityIterations(int iterations);
    static int positionIterations();

    // The first solid collider along the ray (triggers are passed through), on the given layers.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                                std::uint32_t layerMask = kAllLayers);
    // A collider (trigger or solid) overlapping the circle or holding the point, on the layers.
    static Collider2D* OverlapCircle(Vec2 point, float radius, std::uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
    // The two never touch (nor trigger each other) while ignored.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // One step of `seconds`, as the fixed phase runs it (for tests and the frame loop).
    void Simulate(float seconds);

    void OnPhase(FramePhase phase) override;

    b2World& world();
    // A static body at the origin, for joints tied to the world.
    b2Body* ground();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    struct Impl;
    std::unique_ptr<Impl> impl_;

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    bool Ignored(const Collider2D& a, const Collider2D& b) const;
};

}  // namespace engine
