/*
 * Owns the Box2D world and links it to the components. In each fixed step Simulate() pushes
 * transforms into the bodies, ties joints, steps the world, pulls the poses back and then delivers
 * touches. Box2D reports contacts while its world is locked, so Impl queues them and handlers run
 * only after the step, free to create or destroy things. Fixtures and joints carry their component
 * in their user data, which is how callbacks and queries find it. Bodies, colliders and joints
 * register themselves as bare pointers and must unregister before they go.
 */
#include "platform/engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Joint2D.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer) : nullptr;
}

// Layer 3 passes a mask with bit 8 set. The range check comes first because shifting by 32 or
// more, or by a negative count, is undefined.
bool OnLayers(const Collider2D& collider, std::uint32_t mask) {
    const int layer = collider.gameObject()->layer;
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The smaller id goes first, so ids 7 and 4 give {4, 7} in either order and a pair is stored once.
std::pair<std::int64_t, std::int64_t> PairKey(const Collider2D& a, const Collider2D& b) {
    auto x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? std::pair{x, y} : std::pair{y, x};
}

// Every component that hears the touches of `collider`: those on its object and, when its body
// sits on another object, those on the body's object.
template <class F>
void ForEachListener(Collider2D& collider, F&& tell) {
    // Listeners are gathered before any is told, since a handler may add or remove components and
    // upset a loop over components().
    std::vector<Ref<Component>> listeners;
    auto gather = [&](GameObject* go) {
        if (!go) return;
        for (auto& c : go->components())
            if (dynamic_cast<PhysicsCallbacks*>(c.get())) listeners.emplace_back(c.get());
    };
    GameObject* own = collider.gameObject();
    gather(own);
    // When the body is on the collider's own object, gathering again would tell each listener
    // twice.
    if (auto* body = collider.attachedRigidbody(); body && body->gameObject() != own)
        gather(body->gameObject());
    for (auto& ref : listeners) {
        // An earlier handler may have destroyed this one, or the collider itself.
        if (!ref || !ref->isActiveAndEnabled()) continue;
        tell(*dynamic_cast<PhysicsCallbacks*>(ref.get()));
    }
}

}  // namespace

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

// The world together with the listener and filter it calls back, plus the registered components
// and the touches waiting for delivery.
struct Physics2D::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Physics2D* owner = nullptr;
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ground = nullptr;
    int velocityIterations = 8;
    int positionIterations = 3;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    // Pairs that must not collide, keyed by PairKey; ShouldCollide looks them up.
    std::set<std::pair<std::int64_t, std::int64_t>> ignored;

    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    // A contact as it was when reported. The references turn empty if a collider is destroyed
    // before delivery, and Deliver() checks them.
    struct Touch {
        Kind kind;
        Ref<Collider2D> a, b;
        Vec2 point, normal, velocityA, velocityB;
    };
    std::vector<Touch> touches;

    static Vec2 VelocityAt(const b2Body* body, b2Vec2 point) {
        const b2Vec2 v = body->GetLinearVelocityFromWorldPoint(point);
        return {v.x, v.y};
    }

    void Gather(b2Contact* contact, bool begin) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        // One sensor is enough to make the touch a trigger, even if the other collider is solid.
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        Touch t{trigger ? (begin ? Kind::TriggerEnter : Kind::TriggerExit)
                        : (begin ? Kind::CollisionEnter : Kind::CollisionExit),
                Ref<Collider2D>(a),
                Ref<Collider2D>(b),
                {},
                {},
                {},
                {}};
        if (!trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            const int count = contact->GetManifold()->pointCount;
            const b2Vec2 p =
                count > 0 ? manifold.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
            t.point = {p.x, p.y};
            t.normal = {manifold.normal.x, manifold.normal.y};
            // Velocities are taken at the contact point, so spin counts, and are stored now
            // because the solver may change them before Deliver() runs.
            t.velocityA = VelocityAt(contact->GetFixtureA()->GetBody(), p);
            t.velocityB = VelocityAt(contact->GetFixtureB()->GetBody(), p);
        }
        touches.push_back(std::move(t));
    }

    void BeginContact(b2Contact* contact) override { Gather(contact, true); }

    // One-way colliders let through what rises or is not yet above their top.
    static bool PassesOneWay(const b2Fixture& platform, const b2Fixture& other) {
        const b2Body* body = other.GetBody();
        // Static and kinematic bodies never pass, so for them the platform stays solid.
        if (body->GetType() != b2_dynamicBody) return false;
        float top = -1e30f;
        for (int i = 0; i < platform.GetShape()->GetChildCount(); ++i)
            top = std::max(top, platform.GetAABB(i).upperBound.y);
        // With the top at 2, a body centred at 1.8 passes, as does one rising at 0.5; one centred
        // at 2.5 and falling is stopped.
        return body->GetLinearVelocity().y > 0.01f || body->GetPosition().y < top;
    }
    // Box2D enables a contact again at each update, so this decision holds for one step and is
    // made afresh in the next.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if ((a && a->oneWay && PassesOneWay(*contact->GetFixtureA(), *contact->GetFixtureB())) ||
            (b && b->oneWay && PassesOneWay(*contact->GetFixtureB(), *contact->GetFixtureA())))
            contact->SetEnabled(false);
    }
    // Box2D also calls this when a touching fixture or body is destroyed outside a step; such an
    // exit waits in `touches` for the next Deliver().
    void EndContact(b2Contact* contact) override { Gather(contact, false); }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Box2D's own category, mask and group rules come first; ignored pairs only narrow them.
        if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        return !(a && b && ignored.count(PairKey(*a, *b)));
    }

    // Called when a joint dies along with one of its bodies. Clearing the pointer keeps Untie()
    // from destroying it a second time, and the dirty mark lets Tie() build a new one.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            j->dirty_ = true;
        }
    }
    // Called when a fixture dies with its body, so that Detach() does not destroy it again.
    void SayGoodbye(b2Fixture* fixture) override {
        if (auto* c = ColliderOf(fixture)) c->fixture_ = nullptr;
    }

    void Deliver() {
        std::vector<Touch> now;
        // Handlers may cause new touches, for example by disabling a collider. Swapping keeps this
        // loop's vector unchanged and leaves those for the next delivery.
        now.swap(touches);
        for (auto& t : now) {
            if (!t.a || !t.b) continue;
            switch (t.kind) {
                case Kind::CollisionEnter:
                case Kind::CollisionExit: {
                    const bool enter = t.kind == Kind::CollisionEnter;
                    // Box2D's normal points from A to B, and each side gets the one pointing
                    // towards itself. If A is the ground and B a ball falling at 3, the ball gets
                    // normal (0, 1) and velocity (0, -3), the ground (0, -1) and (0, 3).
                    Collision2D onA{t.b, t.a, t.point, -t.normal, t.velocityA - t.velocityB};
                    Collision2D onB{t.a, t.b, t.point, t.normal, t.velocityB - t.velocityA};
                    ForEachListener(*t.a, [&](PhysicsCallbacks& l) {
                        enter ? l.OnCollisionEnter2D(onA) : l.OnCollisionExit2D(onA);
                    });
                    // A's handlers may have destroyed either collider, and the second round needs
                    // both.
                    if (!t.a || !t.b) break;
                    ForEachListener(*t.b, [&](PhysicsCallbacks& l) {
                        enter ? l.OnCollisionEnter2D(onB) : l.OnCollisionExit2D(onB);
                    });
                    break;
                }
                default: {
                    auto call = [kind = t.kind](PhysicsCallbacks& l, Collider2D& other) {
                        if (kind == Kind::TriggerEnter)
                            l.OnTriggerEnter2D(other);
                        else if (kind == Kind::TriggerStay)
                            l.OnTriggerStay2D(other);
                        else
                            l.OnTriggerExit2D(other);
                    };
                    ForEachListener(*t.a, [&](PhysicsCallbacks& l) {
                        // Checked for each listener, since the one before may have destroyed the
                        // other collider, which is passed by reference.
                        if (t.b) call(l, *t.b);
                    });
                    if (!t.a || !t.b) break;
                    ForEachListener(*t.b, [&](PhysicsCallbacks& l) {
                        if (t.a) call(l, *t.a);
                    });
                    break;
                }
            }
        }
    }
};

Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->world.SetContactListener(impl_.get());
    impl_->world.SetContactFilter(impl_.get());
    impl_->world.SetDestructionListener(impl_.get());
    b2BodyDef def;
    // A default definition gives a static body at the origin; without fixtures it touches nothing
    // and only serves as the other end of joints tied to the world.
    impl_->ground = impl_->world.CreateBody(&def);
}

Physics2D::~Physics2D() {
    // Components still holding Box2D pointers lose them with the world.
    for (auto* c : impl_->colliders) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
    }
    for (auto* b : impl_->bodies) b->body_ = nullptr;
    for (auto* j : impl_->joints) j->joint_ = nullptr;
    impl_->world.SetContactListener(nullptr);
    impl_->world.SetDestructionListener(nullptr);
}

// Needs a current engine, so code that can run during shutdown asks Engine::Exists() first.
Physics2D& Physics2D::Get() {
    return Engine::Current().Module<Physics2D>();
}

b2World& Physics2D::world() {
    return impl_->world;
}

b2Body* Physics2D::ground() {
    return impl_->ground;
}

Vec2 Physics2D::gravity() {
    const b2Vec2 g = Get().impl_->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
    Get().impl_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

int Physics2D::velocityIterations() {
    return Get().impl_->velocityIterations;
}

void Physics2D::SetVelocityIterations(int iterations) {
    // Zero or a negative count becomes 1, so the solver runs at least one velocity pass.
    Get().impl_->velocityIterations = std::max(1, iterations);
}

int Physics2D::positionIterations() {
    return Get().impl_->positionIterations;
}

// Registering twice has no effect, so a body is not posed twice in a step; the other two
// Register() overloads keep the same rule.
void Physics2D::Register(Rigidbody2D& body) {
    auto& v = impl_->bodies;
    if (std::find(v.begin(), v.end(), &body) == v.end()) v.push_back(&body);
}
void Physics2D::Unregister(Rigidbody2D& body) {
    std::erase(impl_->bodies, &body);
}
void Physics2D::Register(Collider2D& collider) {
    auto& v = impl_->colliders;
    if (std::find(v.begin(), v.end(), &collider) == v.end()) v.push_back(&collider);
}
void Physics2D::Unregister(Collider2D& collider) {
    std::erase(impl_->colliders, &collider);
}
void Physics2D::Register(Joint2D& joint) {
    auto& v = impl_->joints;
    if (std::find(v.begin(), v.end(), &joint) == v.end()) v.push_back(&joint);
}
void Physics2D::Unregister(Joint2D& joint) {
    std::erase(impl_->joints, &joint);
}

bool Physics2D::Ignored(const Collider2D& a, const Collider2D& b) const {
    return impl_->ignored.count(PairKey(a, b)) > 0;
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    auto& self = Get();
    if (ignore)
        self.impl_->ignored.insert(PairKey(a, b));
    else
        self.impl_->ignored.erase(PairKey(a, b));
    // Contacts already made are looked at again in the next step.
    if (a.fixture_) a.fixture_->Refilter();
    // Refilter() also touches the broad-phase proxies, so a pair allowed again while it overlaps
    // can get a new contact.
    if (b.fixture_) b.fixture_->Refilter();
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return Get().Ignored(a, b);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    RaycastHit2D hit;
    const Vec2 dir = direction.normalized();
    // A zero direction cannot be normalized to a ray, and Box2D needs one of positive length; the
    // empty hit says nothing was struck.
    if (distance <= 0 || dir.sqrMagnitude() == 0) return hit;
    struct Callback : b2RayCastCallback {
        std::uint32_t mask;
        RaycastHit2D* hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(fixture);
            // Returning -1 makes Box2D skip this fixture and carry on with the ray at its present
            // length.
            if (!c || fixture->IsSensor() || !OnLayers(*c, mask)) return -1;
            hit->collider = c;
            hit->point = {point.x, point.y};
            hit->normal = {normal.x, normal.y};
            hit->fraction = fraction;
            // Fixtures come in no set order. Returning the fraction cuts the ray at this hit, so
            // only a nearer one can overwrite it and the last report is the closest.
            return fraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.hit = &hit;
    const Vec2 end = origin + dir * distance;
    Get().impl_->world.RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // `dir` has length 1, so a fraction of 0.25 on a ray of 8 is a distance of 2.
    if (hit) hit.distance = hit.fraction * distance;
    return hit;
}

namespace {

// Finds a collider on the masked layers that overlaps the probe: the broad phase offers candidates
// near the box, then an exact test decides. The first match is returned, not the nearest, and
// unlike Raycast() triggers count. `reach` must cover the probe's extent, or matches are missed.
Collider2D* Overlap(b2World& world, const b2Shape& probe, Vec2 at, float reach, std::uint32_t mask) {
    struct Callback : b2QueryCallback {
        const b2Shape* probe;
        b2Transform where;
        std::uint32_t mask;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            if (!c || !OnLayers(*c, mask)) return true;
            if (!b2TestOverlap(fixture->GetShape(), 0, probe, 0, fixture->GetBody()->GetTransform(), where))
                return true;
            found = c;
            // False ends the query; the true returns above let it go on to the next candidate.
            return false;
        }
    } callback;
    callback.probe = &probe;
    callback.where.Set(b2Vec2(at.x, at.y), 0);
    callback.mask = mask;
    b2AABB box;
    box.lowerBound = b2Vec2(at.x - reach, at.y - reach);
    box.upperBound = b2Vec2(at.x + reach, at.y + reach);
    world.QueryAABB(&callback, box);
    return callback.found;
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, std::uint32_t layerMask) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0001f);
    return Overlap(Get().impl_->world, circle, point, circle.m_radius, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    b2CircleShape dot;
    // The overlap test compares two shapes, so the point is asked about as a tiny circle.
    dot.m_radius = 0.0001f;
    return Overlap(Get().impl_->world, dot, point, dot.m_radius, layerMask);
}

void Physics2D::Simulate(float seconds) {
    auto& im = *impl_;
    // Copies: pushing a pose never adds or removes, but a joint tie may wake a body.
    for (auto* body : std::vector(im.bodies)) body->PushPose();
    // Colliders on a rigid body move with it; only those on a static body of their own follow
    // their transform here.
    for (auto* collider : std::vector(im.colliders))
        if (!collider->rigidbody_) collider->PushOwnPose();
    // Anchors are computed from the transforms, so the bodies must already stand where those say
    // when a joint is made.
    for (auto* joint : std::vector(im.joints)) joint->Tie();
    // With zero seconds nothing moves, but poses, joints and waiting touches are still handled.
    if (seconds > 0) im.world.Step(seconds, im.velocityIterations, im.positionIterations);
    // Poses are pulled before Deliver(), so handlers see the transforms after the step.
    for (auto* body : std::vector(im.bodies)) body->PullPose();
    // Box2D has no callback for a lasting touch, so the contact list is searched for sensors still
    // touching. A pair that began in this step gets its enter first and then a stay, since the
    // enter is already in the queue.
    for (b2Contact* c = im.world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (a && b)
            im.touches.push_back(
                {Impl::Kind::TriggerStay, Ref<Collider2D>(a), Ref<Collider2D>(b), {}, {}, {}, {}});
    }
    im.Deliver();
}

void Physics2D::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep) Simulate(Time::fixedDeltaTime());
}

}  // namespace engine
