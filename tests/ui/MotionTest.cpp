/*
 * Checks springs, pendulums, parallax, explosions and other moving parts against closed-form
 * results and worked positions. The spring tests call the maths directly, with no scene, while the
 * rest build objects, step the simulated clock and read transforms or rigid bodies. Several
 * components take their setup when enabled, so their objects are built inactive and switched on
 * last. Where a table of cases runs in one test, the objects are destroyed at the end of each
 * round so that cases do not affect one another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/UiFixture.h"
#include "platform/system/Log.h"
#include "ui/CompletePositions.h"
#include "ui/GiftBoxShake.h"
#include "ui/MaintainScale.h"
#include "ui/ParallaxBackground.h"
#include "ui/ParallaxCamera.h"
#include "ui/ParallaxLayer.h"
#include "ui/Pendulum.h"
#include "ui/RotateLeg.h"
#include "ui/SimpleRigidbodyExplosion.h"
#include "ui/SpringMotion.h"
#include "ui/TestParticleEmission.h"
#include "ui/Vector2Extension.h"

namespace {

using namespace engine;

// Position and velocity are updated in place. An exact solution gives the same state after 0.05 s
// and 0.07 s as after 0.12 s at once, whereas a step-by-step approximation would drift with the
// frame rate.
TEST(SpringMotionTest, TwoStepsEqualOneOfTheirSumInEveryRegime) {
    struct Case {
        const char* regime;
        float zeta;
    };
    // A damping ratio below, at and above 1 leads to three different forms of the solution, so
    // each is covered.
    for (Case c : {Case{"under-damped", 0.3f}, Case{"critical", 1.0f}, Case{"over-damped", 2.5f}}) {
        SCOPED_TRACE(c.regime);
        float p1 = 5, v1 = -2, p2 = 5, v2 = -2;
        SpringMotion::CalcDampedSimpleHarmonicMotion(p1, v1, 1, 0.05f, 8, c.zeta);
        SpringMotion::CalcDampedSimpleHarmonicMotion(p1, v1, 1, 0.07f, 8, c.zeta);
        SpringMotion::CalcDampedSimpleHarmonicMotion(p2, v2, 1, 0.12f, 8, c.zeta);
        EXPECT_NEAR(p1, p2, 1e-4f);
        EXPECT_NEAR(v1, v2, 1e-3f);
        // The start at 5 lies 4 away from the goal at 1, so anything under 4 is nearer.
        EXPECT_LT(std::abs(p2 - 1), 4) << "pulled toward the goal";
        // Another 200 * 0.05 = 10 s, enough for the slowest of the three to come to rest.
        for (int i = 0; i < 200; ++i)
            SpringMotion::CalcDampedSimpleHarmonicMotion(p2, v2, 1, 0.05f, 8, c.zeta);
        EXPECT_NEAR(p2, 1, 1e-3f) << "settles on the goal";
    }
}

TEST(SpringMotionTest, NoTimeOrNoStiffnessChangesNothing) {
    // Zero time, zero frequency and a negative frequency must all leave the state as it was.
    for (auto [dt, omega] : {std::pair{0.0f, 8.0f}, std::pair{0.1f, 0.0f}, std::pair{0.1f, -3.0f}}) {
        float p = 5, v = -2;
        SpringMotion::CalcDampedSimpleHarmonicMotion(p, v, 1, dt, omega, 0.5f);
        EXPECT_NEAR(p, 5, 1e-6f);
        EXPECT_NEAR(v, -2, 1e-6f);
    }
}

TEST(SpringMotionTest, RotateTurnsCounterClockwise) {
    Vec2 r = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
}

class MotionTest : public ui_test::UiFixture {};

TEST_F(MotionTest, MaintainScaleUndoesItsParentAndWaitsWhileTheParentIsFlat) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->transform.localScale = {1, 1, 1};
    child->AddComponent<MaintainScale>();
    parent->transform.localScale = {2, 2, 2};
    Step();
    // The child's own scale is divided by the parent's, 1 / 2 = 0.5, which keeps its size in the
    // world at 1.
    EXPECT_EQ(child->transform.localScale, Vec3(0.5f, 0.5f, 0.5f));
    // Dividing by this x and y would give infinity. The z of 1 could be undone, yet 0.5 is
    // expected there as well, so the whole update waits rather than single axes.
    parent->transform.localScale = {0, 0, 1};  // popping in from nothing
    Step();
    Vec3 s = child->transform.localScale;
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << s.x;
    EXPECT_EQ(s, Vec3(0.5f, 0.5f, 0.5f)) << "kept until the parent has a size";
}

TEST_F(MotionTest, PendulumNeverSlowsBelowItsMinimumSpeed) {
    GameObject* arm = GameObject::Create("Arm");
    // The pendulum looks for a child of this name and logs a message when there is none, as the
    // next test shows.
    GameObject::Create("Ball", arm);
    auto* pendulum = arm->AddComponent<Pendulum>();
    pendulum->damping = 5;  // heavily damped
    // Starts far above any real speed so that the first reading replaces it.
    float lowest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        Step();
        lowest = std::min(lowest, std::abs(pendulum->angularVelocity));
    }
    EXPECT_GE(lowest, pendulum->minimumSpeed - 1e-6f);
    float before = pendulum->angle;
    Step();
    EXPECT_NE(pendulum->angle, before) << "still moving";
}

TEST_F(MotionTest, PendulumWithoutBallSaysWhatIsMissing) {
    // Capturing starts before the component is added, so the message is caught whether it comes on
    // adding or in the first step.
    LogCapture log;
    GameObject::Create("Arm")->AddComponent<Pendulum>();
    Step();
    EXPECT_TRUE(log.Contains("No child object named 'Ball' found."));
}

TEST_F(MotionTest, GiftBoxFinishesItsCycleThenStaysStill) {
    auto* box = MakeRect("Box", nullptr, {0, 0}, {100, 100});
    auto* shake = box->gameObject()->AddComponent<GiftBoxShake>();
    // one cycle: 0.5 up, 4 x 0.125 wiggles, 0.5 settle, 2.5 rest = 4 s
    Step();
    StepSeconds(1.0);
    ASSERT_TRUE(shake->IsShaking());
    // Asked at about 1.0 s, as the settling begins. The next check at about 3.5 s falls in the
    // rest, and the one at about 4.5 s is past the end of the 4 s cycle.
    shake->StopAfterNextCycle();
    StepSeconds(2.5);
    EXPECT_TRUE(shake->IsShaking()) << "still in the first cycle's rest";
    StepSeconds(1.0);
    EXPECT_FALSE(shake->IsShaking());
    Vec3 resting = box->transform().localPosition;
    StepSeconds(2.0);
    EXPECT_EQ(box->transform().localPosition, resting);
    EXPECT_NEAR(box->transform().localEulerZ, 0, 1e-4f);
    EXPECT_NEAR(box->transform().localScale.x, 1, 1e-4f);
}

TEST_F(MotionTest, ParallaxLayersFollowTheCameraAndADestroyedBackgroundLetsGo) {
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<ParallaxCamera>();
    GameObject* background = GameObject::Create("Background");
    GameObject::Create("Plain", background);
    auto* far = GameObject::Create("Far", background)->AddComponent<ParallaxLayer>();
    far->parallaxFactor = 0.5f;
    background->AddComponent<ParallaxBackground>()->parallaxCamera = camera;
    Step();
    EXPECT_EQ(far->gameObject()->name, "Layer-1");
    cam->transform.localPosition.y = -10;
    StepSeconds(0.1);
    // The layer moves against the camera by its factor: a camera move of -10 with factor 0.5 gives
    // +5.
    EXPECT_FLOAT_EQ(far->transform().localPosition.y, 5);
    DestroyImmediate(background);
    cam->transform.localPosition.y = -20;
    StepSeconds(0.1);  // raises to nobody; a dangling listener would crash here under the sanitizer
    EXPECT_EQ(camera->oldPosition, -20);
}

TEST_F(MotionTest, CompletePositionsStartsOverFromItsOwnParentOnEachEnable) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* home = MakeRect("Home", canvas->gameObject(), {0, 0}, {400, 400});
    auto* slot = MakeRect("Slot", canvas->gameObject(), {300, 100}, {50, 50});
    auto* piece = MakeRect("Piece", home->gameObject(), {20, 30}, {50, 50});
    // Inactive while the target and delay are set, because the flight starts on enabling.
    piece->gameObject()->SetActive(false);
    auto* flyer = piece->gameObject()->AddComponent<CompletePositions>();
    flyer->target = slot;
    flyer->delay = 0.5f;
    piece->gameObject()->SetActive(true);
    // Covers the 0.5 s delay and the flight. On arrival the piece becomes a child of the slot,
    // centred on its anchor.
    StepSeconds(2.0);
    EXPECT_EQ(piece->gameObject()->parent(), slot->gameObject());
    EXPECT_NEAR(piece->anchoredPosition().x, 0, 1e-3f);
    piece->gameObject()->SetActive(false);
    piece->gameObject()->SetActive(true);
    // No step lies between enabling and these checks, so the return to the first parent and
    // position has to happen inside the enabling itself.
    EXPECT_EQ(piece->gameObject()->parent(), home->gameObject());
    EXPECT_EQ(piece->anchoredPosition(), Vec2(20, 30));
}

TEST_F(MotionTest, AnExplosionPushesBodiesByNearnessAndSpinsThemByTheirSide) {
    // Force 10 from (1, 1) plus (0, -1): the centre is (1, 0). Bodies of mass 1.
    struct Case {
        const char* name;
        Vec2 at;
        float radius;
        Vec2 wantVelocity;
        int wantSpin;  // sign of the angular velocity
    };
    // The push is force * (1 - distance / radius), away from the centre. At (2, 0) the distance is
    // 1 of 2, giving 10 * 0.5 = 5; at (1, 1.5) it is 1.5 of 2, giving 2.5. Spin is negative to the
    // left of the centre and positive otherwise, also for a body straight above or on it. Outside
    // the radius, or with a radius of 0, nothing happens.
    const Case cases[] = {
        {"halfway out, right", {2, 0}, 2, {5, 0}, 1},
        {"halfway out, left", {0, 0}, 2, {-5, 0}, -1},
        {"a quarter in, above", {1, 1.5f}, 2, {0, 2.5f}, 1},
        {"beyond the radius", {4, 0}, 2, {0, 0}, 0},
        {"on the centre: spun, not pushed", {1, 0}, 2, {0, 0}, 1},
        {"no radius", {1.5f, 0}, 0, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* piece = GameObject::Create("Piece");
        piece->transform.localPosition = Vec3(c.at);
        auto* body = piece->AddComponent<Rigidbody2D>();
        GameObject* bomb = GameObject::Create("Bomb");
        bomb->SetActive(false);
        bomb->transform.localPosition = {1, 1, 0};
        auto* burst = bomb->AddComponent<SimpleRigidbodyExplosion>();
        burst->_Rigidbodies = {Ref<Rigidbody2D>(body), Ref<Rigidbody2D>()};  // a gone piece is skipped
        burst->force = 10;
        burst->radius = c.radius;
        burst->pos = {0, -1, 0};
        // The explosion goes off on enabling, so the velocities can be read without a step, before
        // gravity adds to them.
        bomb->SetActive(true);
        EXPECT_NEAR(body->velocity().x, c.wantVelocity.x, 1e-4f);
        EXPECT_NEAR(body->velocity().y, c.wantVelocity.y, 1e-4f);
        float spin = body->angularVelocity();
        // Yields 1, 0 or -1, with a small dead zone so that rounding noise counts as no spin.
        EXPECT_EQ((spin > 1e-3f) - (spin < -1e-3f), c.wantSpin) << spin;
        DestroyImmediate(piece);
        DestroyImmediate(bomb);
    }
}

TEST_F(MotionTest, ALegPointsTheWayItsBodyMovesAndKeepsItWhenTheBodyStops) {
    GameObject* character = GameObject::Create("Character");
    auto* body = character->AddComponent<Rigidbody2D>();
    // Gravity would add a downward part to the velocity in a step and tilt the direction the leg
    // follows.
    body->SetGravityScale(0);
    GameObject* leg = GameObject::Create("Leg", character);
    auto* turner = character->AddComponent<RotateLeg>();
    turner->leg = leg;
    turner->characterBody = body;
    // This local type hides the fixture's Step method, which is why the loop below calls it
    // through this.
    struct Step {
        Vec2 velocity;
        float wantDegrees;
    };
    // The third velocity is too slow to count as movement, so the leg keeps 180 instead of turning
    // to 45.
    for (Step s : {Step{{0, 2}, 90}, Step{{-1, 0}, 180}, Step{{0.05f, 0.05f}, 180}, Step{{1, -1}, -45}}) {
        body->SetVelocity(s.velocity);
        this->Step();
        // The same direction can be reported as 315 or -45. Wrapping the difference turns 360 into
        // 0, so both pass.
        EXPECT_NEAR(math::WrapAngle(leg->transform.eulerZ() - s.wantDegrees), 0, 1e-3f) << s.velocity.x;
    }
}

TEST_F(MotionTest, ParticlesComeOutAtTheTargetOrAtTheOffsetItHadWhenGivenLate) {
    struct Case {
        const char* name;
        bool targetFromTheStart;
        Vec3 wantBirth;  // in the world, after the target moves to (5, 5)
    };
    // With the target known from the start, particles are born on it at (5, 5). Given late, the
    // emitter at (1, 0) lies (-2, -2) from the target at (3, 2), and that offset is kept: (5, 5)
    // minus (2, 2) is (3, 3).
    for (Case c :
         {Case{"target from the start", true, {5, 5, 0}}, Case{"target given late", false, {3, 3, 0}}}) {
        SCOPED_TRACE(c.name);
        GameObject* emitter = GameObject::Create("Emitter");
        emitter->SetActive(false);
        emitter->transform.localPosition = {1, 0, 0};
        auto* particles = emitter->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        // With no speed the particle stays where it was born, and as nothing plays by itself, the
        // bounds around the one emitted particle have their centre at its birthplace.
        particles->speed = 0;
        auto* follow = emitter->AddComponent<TestParticleEmission>();
        auto* target = RectTransform::Create("Target", nullptr);
        target->transform().localPosition = {3, 2, 0};
        if (c.targetFromTheStart) follow->target = target;
        emitter->SetActive(true);
        Step();
        follow->target = target;  // from here on it has one either way
        Step();
        target->transform().localPosition = {5, 5, 0};
        Step();
        particles->Emit(1);
        Rect at = particles->bounds();
        EXPECT_NEAR(at.center().x, c.wantBirth.x, 1e-4f);
        EXPECT_NEAR(at.center().y, c.wantBirth.y, 1e-4f);
        DestroyImmediate(emitter);
        DestroyImmediate(target->gameObject());
    }
}

}  // namespace
