/*
 * Drives small motion and follower components frame by frame on a simulated clock and compares
 * colours, transforms and object lifetimes with values worked out by hand. The tests build their
 * objects in code, set the component's public fields, advance time through the fixture and then
 * read the state back. Time is passed explicitly, so a result per frame can be told apart from a
 * result per second.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFixture.h"
#include "ui/AlphaCopy.h"
#include "ui/CanvasGroupAlphaCopy.h"
#include "ui/CopyTransform.h"
#include "ui/NotePerformance.h"
#include "ui/RandomMovement.h"
#include "ui/RandomSpin.h"
#include "ui/RotateInDirection.h"
#include "ui/RotateSprite.h"
#include "ui/ScaleAnimation.h"

namespace {

using namespace engine;

class FollowerTest : public ui_test::UiFixture {};

TEST_F(FollowerTest, AlphaAndTransformFollowersCopyTheirTargets) {
    GameObject* group = GameObject::Create("Group");
    auto* canvasGroup = group->AddComponent<CanvasGroup>();
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->color = Color(1, 0, 0, 1);
    sprite->gameObject()->AddComponent<CanvasGroupAlphaCopy>()->_Target = canvasGroup;
    auto* shadow = GameObject::Create("Shadow")->AddComponent<SpriteRenderer>();
    shadow->color = Color(0, 0, 1, 1);
    shadow->gameObject()->AddComponent<AlphaCopy>()->spriteRendererTarget = sprite;
    auto* follower = GameObject::Create("Follower")->AddComponent<CopyTransform>();
    follower->target = group;
    follower->posOffset = {1, 2, 0};
    follower->scaleOffsetPercentage = {0.5f, 0, 0};
    group->transform.localPosition = {3, 4, 0};
    group->transform.localScale = {2, 2, 1};
    canvasGroup->SetAlpha(0.25f);
    // The alpha travels a chain, group to sprite to shadow. The second step lets it reach the
    // shadow even if the shadow's copy runs before the sprite's in the first frame.
    Step();
    Step();
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 0.25f));
    EXPECT_EQ(shadow->color, Color(0, 0, 1, 0.25f)) << "colour kept, alpha copied";
    // Target (3, 4) plus offset (1, 2) gives (4, 6). The scale offset is a fraction added to 1, so
    // x is 2 * 1.5 = 3 while y stays 2 * 1 = 2.
    EXPECT_EQ(follower->transform().position(), Vec3(4, 6, 0));
    EXPECT_EQ(follower->transform().localScale, Vec3(3, 2, 1));
}

TEST_F(FollowerTest, RandomSpinTurnsPerFrameAndRotateSpritePerSecond) {
    auto* spin = GameObject::Create("Spin")->AddComponent<RandomSpin>();
    auto* steady = GameObject::Create("Steady")->AddComponent<RotateSprite>();
    StepFrames(10, 1.0 / 60);
    float at60 = spin->transform().localEulerZ;
    EXPECT_FLOAT_EQ(std::abs(at60), 10) << "one degree a frame";
    StepFrames(10, 1.0 / 30);  // the same ten frames take twice as long
    EXPECT_FLOAT_EQ(std::abs(spin->transform().localEulerZ), 20);
    // Half a second at 90 degrees a second is 45 degrees. The tolerance of 1.89 degrees leaves
    // room for one missed frame of 1/60 s, which is 1.5 degrees.
    EXPECT_NEAR(steady->transform().localEulerZ, 90 * (10.0 / 60 + 10.0 / 30), 90 * 0.021);
}

TEST_F(FollowerTest, OneShotsEndHiddenOrGone) {
    auto* pop = GameObject::Create("Pop")->AddComponent<ScaleAnimation>();
    // Held through a Ref because the note destroys itself: the Ref then tests false, where a raw
    // pointer would dangle.
    Ref<GameObject> note(MakeRect("Note", MakeCanvas("Canvas")->gameObject(), {}, {100, 40})->gameObject());
    note->AddComponent<Text>()->SetText("+5");
    note->transform.localEulerZ = 90;  // turned a quarter left: its up is the canvas's left
    note->AddComponent<NotePerformance>();
    StepSeconds(1.0);
    EXPECT_GT(pop->transform().localScale.x, 0.5f);
    EXPECT_NEAR(note->transform.localPosition.x, -1.25f, 0.05f) << "drifted along its own up";
    EXPECT_NEAR(note->transform.localPosition.y, 0, 1e-3f);
    StepSeconds(2.7);
    EXPECT_FALSE(note) << "faded and destroyed after two seconds";
    EXPECT_FALSE(pop->gameObject()->activeSelf()) << "hidden after in, pulse and out";
}

TEST_F(FollowerTest, RandomMovementStaysWithinItsRadius) {
    GameObject* go = GameObject::Create("Wanderer");
    // Placed before the component is added, since the distance check below takes this starting
    // point as the centre of the wandering.
    go->transform.localPosition = {5, 5, 0};
    auto* wander = go->AddComponent<RandomMovement>();
    wander->radius = 2;
    wander->speed = 3;
    for (int i = 0; i < 300; ++i) {
        Step();
        Vec3 p = go->transform.position();
        ASSERT_LE(Vec2::Distance({p.x, p.y}, {5, 5}), 2.0f + 1e-3f);
        ASSERT_EQ(p.z, 0);
    }
}

}  // namespace

namespace {

TEST_F(FollowerTest, RotateInDirectionTurnsTowardItsMovement) {
    GameObject* go = GameObject::Create("Arrow");
    go->AddComponent<RotateInDirection>()->_RotateSpeed = 30;
    Step();
    // Sixty frames give the limited turning speed time to swing from 0 to 90 degrees, the angle of
    // straight up.
    for (int i = 0; i < 60; ++i) {
        go->transform.localPosition.y += 0.1f;  // heading straight up
        Step();
    }
    EXPECT_NEAR(go->transform.eulerZ(), 90, 1);
    StepFrames(10);
    EXPECT_NEAR(go->transform.eulerZ(), 90, 1) << "standing still keeps the heading";
}

}  // namespace
