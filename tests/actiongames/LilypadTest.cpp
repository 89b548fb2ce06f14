/*
 * Checks the rules of the lilypad jump game one at a time: the numbers for each level, the column
 * built from them, and how the frog lands, stomps, dies, continues and is steered. The number
 * rules need no running game. The other tests enter the real scene, often at a chosen level, and
 * then place the frog, the camera or extra pads by hand where a rule can be seen without climbing
 * there. Open has to come before the other helpers, since they work on the frog, the builder and
 * the camera of the loaded scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/lilypad/LilypadEnemies.h"
#include "actiongames/lilypad/LilypadPlatforms.h"
#include "actiongames/lilypad/Player.h"
#include "actiongames/lilypad/SimpleCamera.h"
#include "app/Config.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/DOVirtual.h"
#include "player/GameLevelController.h"
#include "support/RealGame.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Games::Lilypad::LevelSpawner;
using Games::Lilypad::Player;
using Nilo::Enums::MainGames;

TEST(LilypadRulesTest, TheColumnByLevel) {
    struct Case {
        int level, platforms;
        float step, nearest, farthest;
    };
    // The rows fit a simple pattern up to level 20, after which nothing grows. Level 5 has 10 +
    // 0.75 * 5 = 13.75, cut to 13 pads; a step of 4 + 0.05 * 5 = 4.25; a nearest distance of 5 +
    // 0.15 * 5 = 5.75; and a farthest one 5 above that, 10.75.
    const Case cases[] = {
        {1, 10, 4.05f, 5.15f, 10.15f},  {2, 11, 4.1f, 5.3f, 10.3f},  {4, 13, 4.2f, 5.6f, 10.6f},
        {5, 13, 4.25f, 5.75f, 10.75f},  {10, 17, 4.5f, 6.5f, 11.5f}, {14, 20, 4.7f, 7.1f, 12.1f},
        {19, 24, 4.95f, 7.85f, 12.85f}, {20, 25, 5, 8, 13},          {60, 25, 5, 8, 13},
    };
    // The vertical step is asked of an instance, the other rules of the class itself.
    LevelSpawner rules;
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSpawner::GetLevelLength(c.level), c.platforms) << c.level;
        EXPECT_NEAR(rules.GetVerticalStep(c.level), c.step, 1e-4f) << c.level;
        EXPECT_NEAR(LevelSpawner::GetMinDistance(c.level), c.nearest, 1e-4f) << c.level;
        EXPECT_NEAR(LevelSpawner::GetMaxDistance(c.level), c.farthest, 1e-4f) << c.level;
    }
    struct Weights {
        int level;
        std::vector<float> weights;
    };
    // The levels sit on both sides of each change: 4 and 5, then 9 and 10. The comparison is
    // exact, so the weights have to be these very floats.
    for (const Weights& w :
         {Weights{1, {0.6f, 0.3f, 0.1f}}, Weights{4, {0.6f, 0.3f, 0.1f}}, Weights{5, {0.3f, 0.6f, 0.1f}},
          Weights{9, {0.3f, 0.6f, 0.1f}}, Weights{10, {0.2f, 0.3f, 0.5f}}})
        EXPECT_EQ(LevelSpawner::GetWeightsBasedOnLevel(w.level), w.weights) << w.level;
    EXPECT_NEAR(LevelSpawner::GetSegmentSpawnProbability(1), 0.12f, 1e-5f);
    EXPECT_NEAR(LevelSpawner::GetMovingTargetSpawnProbability(1), 0.135f, 1e-5f);
    EXPECT_NEAR(LevelSpawner::GetSpecialTargetSpawnProbability(20), 0.8f, 1e-5f);
}

class LilypadTest : public testing_support::RealGameTest {
protected:
    static Player* Frog() { return engine::FindObjectOfType<Player>(true); }
    static LevelSpawner* Builder() { return engine::FindObjectOfType<LevelSpawner>(true); }
    void Open(int level = 1) {
        game.StartToHub();
        // The level is set before the game is entered, because the column is built for the current
        // level on the way in.
        Nilo::GameLevelController::SetLevel(MainGames::LilypadJump, level);
        ASSERT_TRUE(game.TapText("Frog Pond")) << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Frog/LilypadJump/Play"));
        game.StepSeconds(3);
        ASSERT_TRUE(game.StepUntil([&] { return Builder() && Builder()->finishedSpawning; }, 3));
    }
    static std::vector<std::string> Column() {
        std::vector<std::string> out;
        for (const auto& b : Builder()->built())
            out.push_back(std::string(b.pool) + std::to_string(b.index) + "@" + std::to_string(b.at.x) + "," +
                          std::to_string(b.at.y) + (b.flipped ? "~" : ""));
        return out;
    }
    // A pad of the column's kind at `at`, for the frog to fall onto.
    GameObject* Ledge(Vec2 at, const char* tag = "Platform") {
        GameObject* pad = GameObject::Create("Ledge");
        pad->tag = tag;
        pad->transform.localPosition = Vec3(at);
        auto* box = pad->AddComponent<engine::BoxCollider2D>();
        box->size = {3, 0.4f};
        // Lets the frog come up through the pad and still land on it from above; the rising case
        // of the landing test depends on this.
        box->oneWay = true;
        return pad;
    }
    // The frog, still, at `at`, falling from there; the view with it (as if it had climbed there).
    void Drop(Vec3 at) {
        // The camera moves along because the catcher sits below the view: a frog moved alone could
        // be out of the picture from the start. The camera's highest point is set too, so that it
        // agrees with the new height.
        auto* camera = engine::FindObjectOfType<Games::Lilypad::SimpleCamera>();
        camera->transform().SetPosition({0, at.y, -10});
        camera->highestY = at.y;
        Frog()->transform().SetPosition(at);
        // Clears the motion left from before, so a test that wants the frog to rise must set its
        // speed after this call, not ahead of it.
        Frog()->_Rigidbody->SetVelocity({});
        // With the flag down the frog counts as falling, which a landing or a stomp requires.
        Frog()->_IsJumping = false;
    }
    float FastestUpWithin(double seconds) {
        // Starts far below any real speed, so a frog that only fell gives a negative result and
        // not a false zero.
        float fastest = -1e9f;
        game.StepUntil(
            [&] {
                fastest = std::max(fastest, Frog()->_Rigidbody->velocity().y);
                return false;
            },
            seconds);
        return fastest;
    }
};

TEST_F(LilypadTest, OneLevelBuildsOneColumnWhateverDrawsWhileItWaits) {
    Open(12);
    const auto first = Column();
    ASSERT_EQ(first.size(), static_cast<size_t>(LevelSpawner::GetLevelLength(12)));
    Builder()->ResetAndStartNewLevel();
    // Someone else draws from the generator during the builder's wait.
    for (int i = 0; i < 5; ++i) {
        // One draw before each of five steps moves the shared generator on while the builder
        // waits. The column must still come out the same, so it may depend on the level but not on
        // where the generator happens to stand.
        engine::Random::value();
        game.Step();
    }
    ASSERT_TRUE(game.StepUntil([&] { return Builder()->finishedSpawning; }, 2));
    EXPECT_EQ(Column(), first);
    // After a win the next level: another column.
    Nilo::GameLevelController::Increment(MainGames::LilypadJump);
    Builder()->ResetAndStartNewLevel();
    ASSERT_TRUE(game.StepUntil([&] { return Builder()->finishedSpawning; }, 2));
    EXPECT_NE(Column(), first);
    EXPECT_EQ(Column().size(), static_cast<size_t>(LevelSpawner::GetLevelLength(13)));
}

TEST_F(LilypadTest, EveryJumpIsWithinTheLevelsRangeAndEveryPadWithinTheView) {
    // From level 20 on the distances between pads are at their widest.
    Open(20);
    const auto& built = Builder()->built();
    const engine::Rect view = engine::Camera::main()->viewRect();
    // The first two pads and the last have places of their own, so the loop leaves them out.
    for (size_t i = 2; i + 1 < built.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(built[i].at.x, view.xMin() + 8 - LevelSpawner::GetMaxDistance(20) - 1.5f);
        EXPECT_LE(built[i].at.x, view.xMax() - 4 + 1.5f);
    }
    // A moving pad never passes the view's edge less half its width.
    GameObject* pad = GameObject::Create("Mover");
    // The pad starts half a unit inside its limit, xMax - 1 against xMax - 0.5, so it has room to
    // move before the limit matters.
    pad->transform.localPosition = {view.xMax() - 1, 30, 0};
    auto* mover = pad->AddComponent<Games::Lilypad::PlatformMover>();
    game.Step();
    float rightmost = -1e9f;
    game.StepUntil(
        [&] {
            rightmost = std::max(rightmost, pad->transform.position().x);
            return false;
        },
        6);
    EXPECT_LE(rightmost, view.xMax() - 0.5f + 1e-3f);
    (void)mover;
}

TEST_F(LilypadTest, LandingBouncesOnlyWhenFallingAndAToppersExtraBounceAddsToIt) {
    Open();
    struct Case {
        const char* name;
        float extra;
        float speed;
    };
    // The expected speed is the plain bounce of 11 plus the topper's extra: 11 + 3 = 14.
    for (const Case c : {Case{"a plain pad", 0, 11}, Case{"a topper of 3", 3, 14}}) {
        SCOPED_TRACE(c.name);
        GameObject* pad = Ledge({8, 40});
        if (c.extra > 0) pad->AddComponent<Games::Lilypad::LilypadEnemyTopper>()->extraBounce = c.extra;
        // One step lets the new pad take its place in the scene before the frog falls onto it.
        game.Step();
        Drop({8, 41.5f, 0});
        EXPECT_NEAR(FastestUpWithin(1.2), c.speed, 0.2f);
        // The next case puts its pad at the same spot, so this one has to be gone first, which
        // takes the step below.
        engine::Destroy(pad);
        game.Step();
    }
    // Rising through a pad is no landing.
    GameObject* pad = Ledge({-8, 40});
    game.Step();
    Drop({-8, 38.5f, 0});
    Frog()->_Rigidbody->SetVelocity({0, 9});
    // Without gravity, 9 a second for 0.3 seconds would lift the frog by 2.7, from 38.5 to 41.2.
    // Ending above 40 means the pad did not hold it back.
    game.StepSeconds(0.3);
    EXPECT_GT(Frog()->transform().position().y, 40);
    engine::Destroy(pad);
}

TEST_F(LilypadTest, AStompFromAboveCountsOnceFromBelowNotAndThroughATriggerOnlyFalling) {
    Open();
    // A stompable pad: from above it goes, once, and the frog bounces higher.
    GameObject* pad = Ledge({8, 40});
    auto* single = pad->AddComponent<Games::Lilypad::LilypadSinglePlatform>();
    pad->AddComponent<Games::Lilypad::LilypadEnemyTopper>()->extraBounce = 3;
    // The Ref outlives the pad and turns false when the pad is destroyed, so the stomp can be
    // checked without touching a dead pointer.
    engine::Ref<GameObject> stomped(pad);
    game.Step();
    Drop({8, 41.5f, 0});
    EXPECT_NEAR(FastestUpWithin(1), 14, 0.2f);
    EXPECT_FALSE(stomped);
    (void)single;

    // From below the solid topper stays.
    GameObject* roof = GameObject::Create("Roof");
    roof->tag = "Platform";
    roof->transform.localPosition = {-8, 44, 0};
    // Not one-way, unlike a ledge: the frog really hits the underside, at 43.8, and the topper has
    // to tell that contact from a landing.
    roof->AddComponent<engine::BoxCollider2D>()->size = {3, 0.4f};
    roof->AddComponent<Games::Lilypad::LilypadSinglePlatform>();
    roof->AddComponent<Games::Lilypad::LilypadEnemyTopper>();
    engine::Ref<GameObject> under(roof);
    game.Step();
    Drop({-8, 42, 0});
    Frog()->_Rigidbody->SetVelocity({0, 12});
    game.StepSeconds(0.5);
    EXPECT_TRUE(under);

    // A trigger topper: passed while rising, stomped while falling.
    GameObject* zone = GameObject::Create("Zone");
    // The zone reaches from 59.5 to 60.5. Rising at 14 for 0.15 seconds lifts the frog by at most
    // 2.1, from 58 to 60.1, so it is inside the zone when the first check is made.
    zone->transform.localPosition = {-15, 60, 0};
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->size = {3, 1};
    box->SetTrigger(true);
    zone->AddComponent<Games::Lilypad::LilypadSinglePlatform>();
    zone->AddComponent<Games::Lilypad::LilypadEnemyTopper>();
    engine::Ref<GameObject> ghost(zone);
    game.Step();
    Drop({-15, 58, 0});
    Frog()->_Rigidbody->SetVelocity({0, 14});
    // Drop has lowered the flag, so it is raised by hand to make the frog count as rising.
    Frog()->_IsJumping = true;
    game.StepSeconds(0.15);
    EXPECT_TRUE(ghost);
    // Lowered again by hand, so the same topper now meets a frog that counts as falling.
    Frog()->_IsJumping = false;
    ASSERT_TRUE(game.StepUntil([&] { return !ghost; }, 3));
}

TEST_F(LilypadTest, AContinuePutsTheFrogOnTheLowestPadLeftUnharmedForThreeSeconds) {
    Open();
    auto first = Builder()->GetFirstActivePlatform();
    ASSERT_TRUE(first);
    // With the first pad destroyed, the builder has to look for the lowest one still there and
    // cannot hand out the one it started with.
    engine::Destroy(first);  // gone since
    game.Step();
    GameObject* lowest = Builder()->GetFirstActivePlatform();
    ASSERT_TRUE(lowest);
    Frog()->Die(false);
    Frog()->Continue();
    EXPECT_NEAR(Frog()->transform().position().y, lowest->transform.position().y + 2, 1e-3f);
    EXPECT_TRUE(Frog()->invincable);
    // A second continue two seconds on keeps the frog unharmed three seconds from then.
    game.StepSeconds(2);
    // The first continue would run out at second 3. The second comes at 2 and lasts until 5, so
    // the frog is still unharmed at 4 and no longer at 5.2. An end left over from the first
    // continue would show at 4.
    Frog()->Die(false);
    Frog()->Continue();
    game.StepSeconds(2);
    EXPECT_TRUE(Frog()->invincable);
    game.StepSeconds(1.2);
    EXPECT_FALSE(Frog()->invincable);
}

TEST_F(LilypadTest, TheCameraNeverComesDownWhileTheFrogLives) {
    Open();
    auto* camera = engine::FindObjectOfType<Games::Lilypad::SimpleCamera>();
    Drop({0, 80, 0});
    game.StepSeconds(1);
    const float high = camera->transform().position().y;
    EXPECT_GT(high, 60);
    float lowest = high;
    // The lowest camera height is noted before the death is asked for, so the step in which the
    // frog dies is included. The wait ends there or after ten seconds.
    game.StepUntil(
        [&] {
            lowest = std::min(lowest, camera->transform().position().y);
            return Frog()->dead;
        },
        10);
    EXPECT_GE(lowest, high - 1e-3f);
}

TEST_F(LilypadTest, TheHubsViewEdgesComeBackWhenTheGameIsLeft) {
    game.StartToHub();
    // Read in the hub, before the game is entered, because these edges are global and the game
    // puts its own in their place.
    const float left = Nilo::Config::Screen::worldXLeft, top = Nilo::Config::Screen::worldYTop;
    ASSERT_TRUE(game.TapText("Frog Pond"));
    game.StepSeconds(1);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Frog/LilypadJump/Play"));
    game.StepSeconds(3);
    ASSERT_EQ(game.ActiveScene(), "Lilypad");
    // Shows that the game really changed the edge; otherwise finding the old value at the end
    // would prove nothing.
    EXPECT_NE(Nilo::Config::Screen::worldYTop, top);
    Frog()->Die(false);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Start over"); }, 3));
    ASSERT_TRUE(game.ui().Tap("LilypadCanvas/SlingLose/Frame/Back"));
    ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == "Map"; }, 5));
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(Nilo::Config::Screen::worldXLeft, left);
    EXPECT_FLOAT_EQ(Nilo::Config::Screen::worldYTop, top);
}

TEST_F(LilypadTest, SteeringStopsAtTheViewsEdges) {
    Open();
    Drop({0, 60, 0});
    // Without gravity the frog keeps its height, so it cannot fall out of the view during the long
    // drag.
    Frog()->_Rigidbody->SetGravityScale(0);
    const Vec2 from{640, 360};
    game.host().PointerDown(from);
    game.Step();
    for (int k = 1; k <= 20; ++k) {
        // Twenty moves of 60 pixels make 1200, far more than the way to the edge.
        game.host().PointerMove(from + Vec2{60.0f * k, 0});
        game.Step();
    }
    game.StepSeconds(0.5);
    // The first check keeps the frog inside; the second asks that it got to the edge, as a frog
    // that had not moved would pass the first alone.
    EXPECT_LE(Frog()->transform().position().x, Nilo::Config::Screen::worldXRight + 1e-3f);
    EXPECT_NEAR(Frog()->transform().position().x, Nilo::Config::Screen::worldXRight, 0.05f);
    game.host().PointerUp(from + Vec2{1200, 0});
    game.Step();
}

TEST_F(LilypadTest, WithTheDeveloperToolsTheGKeyBuildsTheNextLevel) {
    struct Case {
        bool tools;
        int level;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.tools);
        // Set before Open starts the game, and once per round, so both settings get a game of
        // their own.
        game.UseDevTools(c.tools);
        Open();
        // The key is held for exactly one step, so the level may go up once and no further.
        game.host().Key(engine::KeyCode::G, true);
        game.Step();
        game.host().Key(engine::KeyCode::G, false);
        game.StepSeconds(0.5);
        EXPECT_EQ(Nilo::GameLevelController::GetLevel(MainGames::LilypadJump), c.level);
        EXPECT_EQ(Builder()->built().size(), static_cast<size_t>(LevelSpawner::GetLevelLength(c.level)));
        // Ends this game so that the next round can start a fresh one, where Open sets the level
        // back to 1.
        game.Quit();
    }
}

TEST_F(LilypadTest, SegmentsComeFromTheNinthPieceOnAndSixOrMoreApart) {
    Open();
    int segments = 0;
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        Nilo::GameLevelController::SetLevel(MainGames::LilypadJump, level);
        Builder()->ResetAndStartNewLevel();
        ASSERT_TRUE(game.StepUntil([&] { return Builder()->finishedSpawning; }, 1));
        const auto& built = Builder()->built();
        // Far enough below zero that the first segment of a level passes the distance check,
        // having none before it.
        int last = -100;
        for (int i = 0; i < static_cast<int>(built.size()); ++i) {
            if (std::string(built[i].pool) != "segment") continue;
            ++segments;
            // Pieces are counted from one here, so the earliest segment has index 8. After it,
            // index 14 is far enough away and index 13 is not.
            EXPECT_GE(i + 1, 9);
            EXPECT_GE(i - last, 6);
            last = i;
        }
        // The last piece is always the first regular pad, in the middle.
        EXPECT_STREQ(built.back().pool, "target");
        EXPECT_EQ(built.back().index, 0);
        EXPECT_FLOAT_EQ(built.back().at.x, 0);
    }
    // The distance checks run only where a segment turns up, so at least one must appear in the
    // forty levels for them to mean something.
    EXPECT_GT(segments, 0);
}

}  // namespace
