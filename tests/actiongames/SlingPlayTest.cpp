/*
 * Plays rounds of frog sling with simulated mouse input and checks what a player would notice: the
 * pull and its preview, grabs, bumps, losses, continues, wins and the camera. Tests let the frog
 * settle before measuring a pull, because it may still be moving after a grab. Where a real flight
 * would be slow or uncertain, helpers detach the frog and place it directly. Limits given to the
 * stepping calls are unscaled seconds, while engine::Time::time() advances 1.5 times as fast
 * during play.
 */
#include <gtest/gtest.h>

#include "SlingGame.h"
#include "actiongames/sling/Bullet.h"
#include "actiongames/sling/SimpleCamera.h"
#include "actiongames/sling/SlingPieces.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/SpringJoint2D.h"
#include "player/GameLevelController.h"
#include "support/StoredRecords.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Nilo::Enums::MainGames;

class SlingPlayTest : public testing_support::SlingGameTest {
protected:
    static Vec2 Held() { return Frog()->_LeftTargetPoint->transform.position().xy(); }
    static float FromFlower() { return Vec2::Distance(Frog()->transform().position().xy(), Held()); }
    bool LoseScreenShown() { return game.SeesText("Start over"); }

    // A solid box in the world, there from the next physics step.
    GameObject* Box(Vec2 at, Vec2 size, const char* name = "Box") {
        GameObject* box = GameObject::Create(name);
        box->transform.localPosition = Vec3(at);
        box->AddComponent<engine::BoxCollider2D>()->size = size;
        game.Step();
        return box;
    }
    // The frog lets go and floats where it is, weightless, away from every flower.
    void FloatAt(Vec2 at) {
        // Detaching comes first, so the flower no longer holds the frog when it is moved. Gravity
        // stays off until the test sets the scale again.
        SlingController* frog = Frog();
        frog->Detach();
        frog->_Rigidbody->SetGravityScale(0);
        frog->_Rigidbody->SetVelocity({});
        frog->transform().SetPosition(Vec3(at));
        game.Step();
    }
    // Takes the frog to the finish flower as if it had flown there.
    void FlyToTheFinish() {
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on to
        // its wait for won().
        SlingController* frog = Frog();
        ASSERT_TRUE(Builder()->lastTarget);
        frog->Detach();
        frog->_Rigidbody->SetVelocity({});
        frog->transform().SetPosition(Builder()->lastTarget->transform.position());
    }
};

TEST_F(SlingPlayTest, ThePullStopsFourFromTheFlowerAndAShortOneLetsNothingGo) {
    OpenAtLevel(1);
    Settle();
    // Five units away: held on the circle of four.
    const Vec2 away = Vec2{-3, -4};
    // Drag measures from the frog, while the wanted offset is from the flower, so the frog's own
    // position is taken off. The offset (-3, -4) is five long and is cut to (-2.4, -3.2), which is
    // four long.
    const Vec2 endAt = Drag(Held() + away - Frog()->transform().position().xy());
    EXPECT_NEAR(FromFlower(), 4.0f, 0.02f);
    // At a pull of 4 the square rule gives 5 × 16 = 80, far over the cap of 22 used in the rules
    // test, so the speed is exactly the maximum.
    EXPECT_NEAR(Frog()->velocity.magnitude(), Frog()->_MaxMagnitude, 1e-3f);
    // The preview starts at the frog and goes back through the flower.
    ASSERT_FALSE(Frog()->_LineRenderer->positions.empty());
    EXPECT_GT(Frog()->_LineRenderer->positions.back().y, Held().y);
    // Back to within one of the flower before letting go: the frog stays on it.
    const Vec2 nearAt = OnScreen(Vec3(Held() + Vec2{0.3f, -0.5f}));
    // The press from Drag is still down, so this continues the same pull. The offset (0.3, -0.5)
    // is about 0.58 long, inside the limit of one.
    game.host().PointerMove(nearAt);
    game.Step();
    EXPECT_LE(FromFlower(), 1.0f);
    Release(nearAt);
    game.StepSeconds(0.5);
    EXPECT_TRUE(Frog()->attached);
    EXPECT_FALSE(Frog()->isDragging);
    EXPECT_EQ(Frog()->_Target->name, "StartFlower");
    (void)endAt;
}

TEST_F(SlingPlayTest, ThePreviewIsCutByTheFirstSolidThingMetFromStepFiftyOneOn) {
    OpenAtLevel(1);
    Settle();
    SlingController* frog = Frog();
    const Vec2 from = Held() + Vec2{0, -2.5f};
    const Vec2 launch = SlingController::LaunchVector(from, Held(), frog->_MaxMagnitude);
    const auto free = SlingController::Plot(*frog->_Rigidbody, from, launch, SlingController::kPreviewSteps);
    // The uncut path is the reference: it runs the full 400 points, so a shorter one below is the
    // box's doing, and its points tell where the boxes go.
    ASSERT_EQ(free.size(), 400u);
    struct Case {
        int at;
        // 400 means an uncut path; 0 is not a length but marks the case that must be cut, which is
        // checked by bounds.
        size_t expected;
    };
    // A box over point 20 is passed (the first 51 steps are never cut); one over point 120
    // ends the path just before it.
    for (const Case c : {Case{20, 400}, Case{120, 0}}) {
        GameObject* box = Box(free[c.at].xy(), {0.6f, 0.6f});
        const auto path =
            SlingController::Plot(*frog->_Rigidbody, from, launch, SlingController::kPreviewSteps);
        if (c.expected == 400) {
            EXPECT_EQ(path.size(), 400u) << "box at point " << c.at;
        } else {
            EXPECT_GE(path.size(), static_cast<size_t>(SlingController::kFirstCutStep));
            EXPECT_LT(path.size(), static_cast<size_t>(c.at));
        }
        // Each case must meet just its own box, so the old one is removed and a step is taken
        // before the next plot.
        engine::Destroy(box);
        game.Step();
    }
}

TEST_F(SlingPlayTest, AWinPaysByLevelAndRaisesTheLevelBeforeThePopup) {
    struct Case {
        int level, gold;
    };
    int gold = 0, clovers = 0;  // the same player wins both
    for (const Case c : {Case{5, 15}, Case{650, 30}}) {
        // The totals run on because the profile outlives Quit: 15 after the first win, 15 + 30 =
        // 45 after the second.
        gold += c.gold;
        clovers += c.gold;
        SCOPED_TRACE(c.level);
        OpenAtLevel(c.level);
        FlyToTheFinish();
        ASSERT_TRUE(game.StepUntil([&] { return Frog()->won(); }, 2));
        // These checks run at the step where won() turns true. The raised level and the pay are
        // already in the stored profile by then, so closing the game before the popup loses
        // neither.
        EXPECT_EQ(Nilo::GameLevelController::GetLevel(MainGames::FrogSling), c.level + 1);
        EXPECT_FALSE(game.SeesText("Level " + std::to_string(c.level) + " complete!"));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        auto stored = testing_support::StoredProfile(game);
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored)["_MainGameData"]["FrogSling"]["Level"], c.level + 1);
        EXPECT_EQ((*stored)["_PlayerEconomy"]["GOLD_NOTES"], gold);
        EXPECT_EQ((*stored)["_PlayerEconomy"]["CLOVER"], clovers);
        EXPECT_TRUE(game.StepUntil(
            [&] { return game.SeesText("Level " + std::to_string(c.level) + " complete!"); }, 5))
            << game.VisibleTextList();
        game.Quit();
    }
}

TEST_F(SlingPlayTest, AContinueSitsOnTheHighestFlowerAndAfterARebuildOnTheStart) {
    OpenAtLevel(1);
    ASSERT_TRUE(ClimbOne());
    ASSERT_TRUE(ClimbOne());
    GameObject* best = Frog()->_Target.get();
    ASSERT_EQ(Frog()->_BestTarget.get(), best);
    ShootIntoTheVoid();
    ASSERT_TRUE(game.StepUntil([&] { return LoseScreenShown(); }, 5)) << game.VisibleTextList();
    Frog()->Continue();
    game.Step();
    EXPECT_FALSE(Frog()->dead);
    EXPECT_NEAR(Vec2::Distance(Frog()->transform().position().xy(), best->transform.position().xy()), 0,
                0.6f);
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached; }, 3));
    EXPECT_EQ(Frog()->_Target.get(), best);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);

    // A rebuild forgets the old level's flowers: a continue then starts where the level does.
    Builder()->ResetAndStartNewLevel();
    EXPECT_FALSE(Frog()->_BestTarget);
    Frog()->Die(false);
    Frog()->Continue();
    // No step is taken after Continue, so the frog is compared where it was put, before physics
    // can move it.
    EXPECT_EQ(Frog()->transform().position(), Frog()->initialPosition);
}

TEST_F(SlingPlayTest, TheCameraKeepsAboveTheFloorAndWithinTenOfTheHighestPoint) {
    OpenAtLevel(1);
    auto* camera = engine::FindObjectOfType<Nilo::BonusGame::Sling::SimpleCamera>();
    ASSERT_TRUE(camera);
    // At the start flower the goal lies below the floor.
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(camera->transform().position().y, Nilo::BonusGame::Sling::SimpleCamera::kFloorY);
    // Once the frog has been high, the view stays within ten of that height.
    camera->highestY = 40;
    game.StepSeconds(3);
    // The frog still hangs at the start flower, so the height comes from highestY alone: 40 - 10 =
    // 30.
    EXPECT_NEAR(camera->transform().position().y, 30, 0.2f);
    EXPECT_NEAR(camera->transform().position().x, 0, 1e-4f);
}

TEST_F(SlingPlayTest, InFlightTheClockRunsOnlyAfterABumpThenTheFrogBursts) {
    OpenAtLevel(1);
    Settle();
    FloatAt({6, 15});
    // Four seconds of game time without touching anything: no harm.
    game.StepSeconds(4 / 1.5);
    EXPECT_FALSE(Frog()->dead);
    EXPECT_FLOAT_EQ(Frog()->timeUnattached, 0);
    // A bump on a ledge starts the three seconds.
    Box({6, 13.8f}, {2, 0.4f}, "Ledge");
    Frog()->_Rigidbody->SetGravityScale(1);
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->hasCollidedSinceUnattached; }, 2))
        << Frog()->transform().position().x << "," << Frog()->transform().position().y << " v "
        << Frog()->_Rigidbody->velocity().y << " collider " << Frog()->_PhysicalCollider->enabled();
    const double bumped = engine::Time::time();
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->dead; }, 4));
    EXPECT_NEAR(engine::Time::time() - bumped, 3, 0.1);
    EXPECT_FALSE(Frog()->gameObject()->activeSelf());  // it burst
    EXPECT_TRUE(game.StepUntil([&] { return LoseScreenShown(); }, 1));
}

TEST_F(SlingPlayTest, TheResetBoundaryPutsTheFrogBackWithoutALoss) {
    OpenAtLevel(1);
    ASSERT_TRUE(ClimbOne());
    GameObject* boundary = GameObject::Create("Reset");
    boundary->tag = "Boundary";
    boundary->transform.localPosition = Frog()->transform().position();
    auto* box = boundary->AddComponent<engine::BoxCollider2D>();
    box->size = {3, 3};
    box->SetTrigger(true);
    game.StepSeconds(0.2);
    engine::Destroy(boundary);
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached; }, 3));
    EXPECT_EQ(Frog()->_Target->name, "StartFlower");
    EXPECT_FALSE(Frog()->dead);
    // The lose screen may come a moment after a death, so a second passes before its absence
    // counts.
    game.StepSeconds(1);
    EXPECT_FALSE(LoseScreenShown());
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(MainGames::FrogSling), 1);
}

TEST_F(SlingPlayTest, AReleaseInFlightEndsTheDragAndAPressHeldThroughAGrabAimsFromTheGrab) {
    OpenAtLevel(1);
    // Pressed and let go in flight: after the grab the frog hangs still and a new press drags.
    Settle();
    Target* next = NextFlower();
    auto pull = PullFor(next->transform().position().xy());
    ASSERT_TRUE(pull);
    Shoot(*pull, std::nullopt);
    game.StepFrames(3);
    ASSERT_FALSE(Frog()->attached);
    const Vec2 inFlight{1000, 400};
    game.host().PointerDown(inFlight);
    game.Step();
    game.host().PointerUp(inFlight);
    game.Step();
    // A drag still on at the next grab could take the frog off toward the pointer instead of
    // letting it hang.
    EXPECT_FALSE(Frog()->isDragging);
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached; }, 5));
    Settle();
    EXPECT_LT(FromFlower(), 1.0f);
    Drag({0.5f, -2.5f});
    EXPECT_TRUE(Frog()->isDragging);
    EXPECT_GT(FromFlower(), 2.0f);
    Release(OnScreen(Frog()->transform().position()));
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached || Frog()->dead; }, 5));

    // Pressed in flight and held through the grab: the frog does not jump to the stale press.
    game.Quit();
    OpenAtLevel(1);
    Settle();
    next = NextFlower();
    pull = PullFor(next->transform().position().xy());
    ASSERT_TRUE(pull);
    Shoot(*pull, std::nullopt);
    game.StepFrames(3);
    game.host().PointerDown({1000, 400});
    game.Step();
    ASSERT_TRUE(Frog()->isDragging);
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached; }, 5));
    game.Step();
    EXPECT_LT(FromFlower(), 1.0f);
    // Let go at the same point where the press was held through the grab, so there is no pull and
    // nothing is launched.
    game.host().PointerUp({1000, 400});
    game.Step();
    EXPECT_TRUE(Frog()->attached);
}

TEST_F(SlingPlayTest, ABulletThatMeetsNothingIsTakenAwayFarFromTheView) {
    OpenAtLevel(1);
    ASSERT_TRUE(Games::Sling::SlingPieces::bulletTemplate);
    GameObject* bullet = engine::Instantiate(Games::Sling::SlingPieces::bulletTemplate.get());
    bullet->transform.SetPosition({0, 40, 0});
    bullet->SetActive(true);
    bullet->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 20});
    // A Ref turns empty when its object is destroyed, which a raw pointer would not show.
    engine::Ref<GameObject> shot(bullet);
    ASSERT_TRUE(game.StepUntil([&] { return !shot; }, 3));
}

TEST_F(SlingPlayTest, ADoubleTapOnStartOverBuildsTheLevelOnce) {
    OpenAtLevel(1);
    int rebuilds = 0;
    auto counted = Builder()->OnReset.Subscribe([&] { ++rebuilds; });
    ShootIntoTheVoid();
    ASSERT_TRUE(game.StepUntil([&] { return LoseScreenShown(); }, 5));
    // The place is looked up once, so the second tap lands on the same spot even if the first has
    // already hidden the button.
    const auto button = game.FindText("Start over");
    ASSERT_TRUE(button);
    game.Tap(*button);
    game.Tap(*button);
    game.StepSeconds(1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(LoseScreenShown());
    // Shown again by the next loss, the buttons work again.
    ShootIntoTheVoid();
    ASSERT_TRUE(game.StepUntil([&] { return LoseScreenShown(); }, 5));
    ASSERT_TRUE(game.TapText("Start over"));
    game.StepSeconds(1);
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(SlingPlayTest, TheLoseScreenTellsHowFarTheBestOfTheLevelGot) {
    OpenAtLevel(1);
    struct Case {
        float progress;
        const char *title, *description;
    };
    // SeesText finds a line anywhere on the screen, and "Don't stop now!" is the description in
    // one band and the title in the next. SlingRulesTest checks which slot each line goes to.
    const Case cases[] = {
        {0.39f, "Uh oh!", "Keep trying!"},
        {0.4f, "Halfway there!", "Don't stop now!"},
        {0.69f, "Halfway there!", "Don't stop now!"},
        {0.7f, "Don't stop now!", "So close!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Builder()->maxProgress = c.progress;
        Frog()->Die(false);
        ASSERT_TRUE(game.StepUntil([&] { return LoseScreenShown(); }, 2));
        EXPECT_TRUE(game.SeesText(c.title)) << game.VisibleTextList();
        EXPECT_TRUE(game.SeesText(c.description)) << game.VisibleTextList();
        EXPECT_TRUE(game.SeesText("Level 1")) << game.VisibleTextList();
        // Continue is called directly here, so the screen is hidden by hand; left up, it would
        // satisfy the next case's wait at once.
        Frog()->_LoseCanvas->SetActive(false);
        Frog()->Continue();
        game.Step();
    }
}

}  // namespace
