/*
 * Drives the 2D physics through small worlds built from boxes and balls, and reads the outcome
 * from transforms, ray and overlap queries, and counted callbacks. A ball carries a listener that
 * writes into counters owned by the running case. Most checks advance the world directly in steps
 * of 0.02 s, so 50 steps are one second. The last test goes through the engine's frame loop
 * instead, to check that it steps the world at the right pace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SpringJoint2D.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The tally lives outside the listener so that it can still be read after the listener's object is
// destroyed.
struct Counts {
    int collisionEnter = 0, triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    Vec2 normal;
};

// The callbacks use counts without a null check, so it must be set before the first step in which
// the object can touch anything.
struct Listener : Component, PhysicsCallbacks {
    Counts* counts = nullptr;
    std::function<void(const Collision2D&)> onHit;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++counts->collisionEnter;
        counts->normal = c.normal;
        // Runs last, after the counting, because the handler may destroy this very listener.
        if (onHit) onHit(c);
    }
    void OnTriggerEnter2D(Collider2D&) override { ++counts->triggerEnter; }
    void OnTriggerStay2D(Collider2D&) override { ++counts->triggerStay; }
    void OnTriggerExit2D(Collider2D&) override { ++counts->triggerExit; }
};

class Physics2DTest : public testing_support::EngineTest {
public:
    // A box gets no Rigidbody2D, so it stays where it is put and gravity doesn't move it.
    GameObject* Box(const char* name, Vec2 at, Vec2 size, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->transform.localPosition = at;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        box->SetTrigger(trigger);
        return go;
    }
    GameObject* Ball(Vec2 at, Counts* counts) {
        auto* go = GameObject::Create("Ball");
        go->transform.localPosition = at;
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->radius = 0.5f;
        go->AddComponent<Listener>()->counts = counts;
        return go;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Physics2D::Get().Simulate(0.02f);
    }
};

TEST_F(Physics2DTest, SmallWorlds) {
    struct Case {
        const char* name;
        // The fixture is passed in, so the lambdas capture nothing and can sit in a constant
        // table.
        std::function<void(Physics2DTest&)> run;
    };
    const Case cases[] = {
        {"a ball falls onto the ground and rests there, its transform following",
         [](Physics2DTest& t) {
             Counts counts;
             t.Box("Ground", {0, 0}, {10, 1});
             auto* ball = t.Ball({0, 5}, &counts);
             // Three seconds: the fall of 4 units takes about 0.9 s, and the rest shows that the
             // ball stays down without a second enter.
             t.Steps(150);
             // The ground's top is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.
             EXPECT_NEAR(ball->transform.position().y, 1.0f, 0.05f);
             EXPECT_EQ(counts.collisionEnter, 1);
         }},
        {"the normal of a touch points from the other collider towards the one told",
         [](Physics2DTest& t) {
             Counts counts;
             t.Box("Ground", {0, 0}, {10, 1});
             t.Ball({0, 3}, &counts);
             t.Steps(100);
             EXPECT_NEAR(counts.normal.x, 0, 1e-3f);
             // The ball is told and lies above the ground, so the normal is +y; the opposite
             // convention would give -1.
             EXPECT_NEAR(counts.normal.y, 1, 1e-3f);
         }},
        {"a trigger is entered once and stayed in every step",
         [](Physics2DTest& t) {
             Counts counts;
             t.Box("Zone", {0, 0}, {4, 4}, true);
             auto* ball = t.Ball({0, 0}, &counts);
             // Without this the ball would start to fall, and the stay counts would depend on when
             // it left the zone.
             ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
             t.Steps(5);
             EXPECT_EQ(counts.triggerEnter, 1);
             // Five stays in five steps means that the step of the entry reports a stay as well.
             EXPECT_EQ(counts.triggerStay, 5);
             EXPECT_EQ(counts.collisionEnter, 0);
             ball->transform.localPosition = {20, 0};  // moved by its transform: it jumps out
             t.Steps(2);
             EXPECT_EQ(counts.triggerExit, 1);
             // Still 5: the step that reports the exit adds no stay, nor does the one after it.
             EXPECT_EQ(counts.triggerStay, 5);
         }},
        {"a weightless body gone to sleep falls once it has weight again",
         [](Physics2DTest& t) {
             Counts counts;
             auto* ball = t.Ball({0, 0}, &counts);
             auto* body = ball->GetComponent<Rigidbody2D>();
             body->SetGravityScale(0);
             t.Steps(200);  // long enough to fall asleep
             // A sleeping body isn't moved by the simulation, so changing the scale has to wake
             // it; otherwise it would hang at 0.
             body->SetGravityScale(1);
             t.Steps(50);
             EXPECT_LT(ball->transform.position().y, -1);
         }},
        {"an ignored pair passes through each other",
         [](Physics2DTest& t) {
             Counts counts;
             auto* ground = t.Box("Ground", {0, 0}, {10, 1});
             auto* ball = t.Ball({0, 3}, &counts);
             // Set before the first step, so the pair has had no chance to touch.
             Physics2D::IgnoreCollision(*ground->GetComponent<Collider2D>(),
                                        *ball->GetComponent<Collider2D>());
             t.Steps(100);
             // Two seconds of free fall from 3 end near -16.6, far below the ground, which would
             // have held the ball at 1.
             EXPECT_LT(ball->transform.position().y, -5);
             EXPECT_EQ(counts.collisionEnter, 0);
         }},
        {"a ray passes a trigger and stops at the first solid collider",
         [](Physics2DTest& t) {
             t.Box("Zone", {2, 0}, {1, 1}, true);
             auto* wall = t.Box("Wall", {5, 0}, {1, 1});
             t.Steps(1);
             RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
             ASSERT_TRUE(hit);
             EXPECT_EQ(hit.collider->gameObject(), wall);
             // The wall is centred on 5 and 1 wide, so its near face is at 4.5. The zone spans 1.5
             // to 2.5 and would have been hit first if triggers counted.
             EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
             EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
             // A reach of 4 ends half a unit short of the wall.
             EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4));
             EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 4));  // no direction: no ray
         }},
        {"circle and point overlaps see the colliders on the asked layers only",
         [](Physics2DTest& t) {
             auto* rock = t.Box("Rock", {3, 0}, {1, 1});
             rock->layer = 8;
             t.Steps(1);
             // The mask has one bit for each layer, and the rock is on layer 8. The circle reaches
             // x = 2.6, just past the rock's left edge at 2.5.
             EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.6f, 1u << 8), rock->GetComponent<Collider2D>());
             EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.6f, 1u << 9), nullptr);
             // Here the circle ends at 1.6, so it misses by distance, not by layer.
             EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 0.6f), nullptr);
             EXPECT_NE(Physics2D::OverlapPoint({3.2f, 0.2f}), nullptr);
             EXPECT_EQ(Physics2D::OverlapPoint({4, 1}), nullptr);
         }},
        {"a handler may destroy both objects of the touch",
         [](Physics2DTest& t) {
             Counts counts, groundCounts;
             auto* ground = t.Box("Ground", {0, 0}, {10, 1});
             auto* ball = t.Ball({0, 2}, &counts);
             // The pointers are captured by value and given to both listeners, so it doesn't
             // matter which side is told first.
             auto destroyBoth = [ground, ball](const Collision2D&) {
                 // The handler is held by a listener it destroys: only locals outlive the first call.
                 GameObject* first = ground;
                 GameObject* second = ball;
                 DestroyImmediate(first);
                 DestroyImmediate(second);
             };
             auto* groundListener = ground->AddComponent<Listener>();
             groundListener->counts = &groundCounts;
             groundListener->onHit = destroyBoth;
             ball->GetComponent<Listener>()->onHit = destroyBoth;
             t.Steps(100);
             // The first side told destroys both; the second is never told.
             EXPECT_EQ(counts.collisionEnter + groundCounts.collisionEnter, 1);
             EXPECT_EQ(GameObject::FindByName("Ball"), nullptr);
         }},
        {"a spring holds a body below its anchor; turned off, the body falls",
         [](Physics2DTest& t) {
             Counts counts;
             auto* ball = t.Ball({0, 0}, &counts);
             auto* spring = ball->AddComponent<SpringJoint2D>();
             // Turned off so that the distance set next is the one the spring keeps, rather than
             // one measured from the positions.
             spring->autoConfigureDistance = false;
             spring->distance = 0.5f;
             spring->frequency = 3;
             spring->dampingRatio = 0.5f;
             spring->SetConnectedAnchor({0, 0});
             t.Steps(200);
             // A free fall of four seconds would end near -78, so staying above -2 shows that the
             // spring holds.
             EXPECT_GT(ball->transform.position().y, -2);
             spring->SetEnabled(false);
             t.Steps(100);
             // Two seconds of falling cover about 19.6 units, so -10 leaves room for where the
             // spring had left the ball.
             EXPECT_LT(ball->transform.position().y, -10);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        // Each world starts empty.
        ForEachLoadedRoot([](GameObject& root) { Destroy(&root); });
        Step();
    }
}

TEST_F(Physics2DTest, TheFrameLoopStepsTheWorldInFixedSteps) {
    Counts counts;
    auto* ball = Ball({0, 0}, &counts);
    StepSeconds(1);
    // Free fall for about one second at 9.81.
    EXPECT_NEAR(ball->transform.position().y, -4.9f, 0.4f);
    // One step changes the speed by about 0.2, so the tolerance allows the loop to be about two
    // steps off in that second.
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.4f);
}

}  // namespace
