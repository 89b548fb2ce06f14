/*
 * Plays the frog sling game through the mouse: the frog is pulled back, let go, and grabs flower
 * after flower until the finish. The long test keeps one game running through a win, the stored
 * profile, the next level, a loss, a restart and the way back to the map, so each phase starts
 * from the state the one before it left. The shorter tests look at the progress bar of a new level
 * and at the rendered picture during a pull. Between steps the tests read the live scene objects,
 * and waiting is done by stepping the game until a condition holds or a time limit runs out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "SlingGame.h"
#include "actiongames/sling/SegmentManager.h"
#include "actiongames/sling/SlingController.h"
#include "actiongames/sling/Target.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/Camera.h"
#include "player/GameLevelController.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class FrogSlingFlowTest : public testing_support::SlingGameTest {};

TEST_F(FrogSlingFlowTest, ClimbsLevelOneWithTheMouseWinsThenLosesAndStartsOver) {
    game.StartToHub();
    OpenFrogSling();
    auto* builder = engine::FindObjectOfType<Games::Sling::SegmentManager>();
    ASSERT_TRUE(builder);
    EXPECT_EQ(builder->segmentsPerLevel, 3);
    // The time scale is global, so the 1.5 of a running level must be back at 1 after the win and
    // after leaving for the map; both are checked further down.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);

    int shots = 0;
    // Seven shots are expected. The limit of twelve ends the loop for a frog that keeps grabbing
    // flowers without winning, and the check after the loop then fails.
    while (!Frog()->won() && shots < 12) {
        // As a player does, wait for the frog to stop swinging before aiming.
        game.StepUntil([&] { return Frog()->_Rigidbody->velocity().magnitude() < 0.1f; }, 4);
        Target* next = NextFlower();
        ASSERT_TRUE(next) << "no flower above the frog";
        const Vec2 goal = next->transform().position().xy();
        auto pull = PullFor(goal);
        ASSERT_TRUE(pull) << "no shot reaches the flower at " << goal.x << ", " << goal.y;
        Shoot(*pull, goal);
        ++shots;
        // Death also ends the wait, so a lost frog is reported by shot number on the next line and
        // not as a timeout.
        ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached || Frog()->dead; }, 5));
        ASSERT_FALSE(Frog()->dead) << "the frog died on shot " << shots;
        ASSERT_EQ(Frog()->_Target.get(), next->gameObject()) << "the frog grabbed another flower";
    }
    ASSERT_TRUE(Frog()->won());
    EXPECT_EQ(shots, 7);  // two flowers in each of the three segments, then the finish
    EXPECT_TRUE(game.StepUntil([&] { return game.SeesText("Level 1 complete!"); }, 5))
        << game.VisibleTextList();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // A bee or a bullet after the win changes nothing.
    Frog()->Die(true);
    EXPECT_FALSE(Frog()->dead);

    // Read before the popup's button is tapped: the win alone must have stored the next level and
    // the rewards.
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["_MainGameData"]["FrogSling"]["Level"], 2);
    EXPECT_EQ((*stored)["_PlayerEconomy"]["GOLD_NOTES"], 10);
    EXPECT_EQ((*stored)["_PlayerEconomy"]["CLOVER"], 10);

    // The popup's next button builds level 2; its labels move on.
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 10)) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play level 2"));
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached; }, 5));
    EXPECT_TRUE(game.SeesText("2") && game.SeesText("3")) << game.VisibleTextList();
    EXPECT_EQ(builder->segmentsPerLevel, 3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);

    // A shot straight down into the void: the lose screen half a second after the fall.
    auto intoTheVoid = [&] {
        // A failed ASSERT in this lambda leaves only the lambda, so the test goes on after the
        // call.
        game.StepUntil([&] { return Frog()->_Rigidbody->velocity().magnitude() < 0.1f; }, 4);
        // Shoot takes the pull as an offset from the frog. With the holding point at (2, 5) and
        // the frog at (2, 4.5), the pull is (0, 3.5): upwards, which sends the frog down.
        const Vec2 held = Frog()->_LeftTargetPoint->transform.position().xy();
        Shoot(held + Vec2{0, 3} - Frog()->transform().position().xy(), std::nullopt);
        ASSERT_TRUE(game.StepUntil([&] { return Frog()->dead; }, 5));
        // Together the two checks bracket the delay: no screen 0.4 seconds after the death, but
        // one within the second that follows.
        game.StepSeconds(0.4);
        EXPECT_FALSE(game.SeesText("Uh oh!"));
        ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Uh oh!"); }, 1)) << game.VisibleTextList();
    };
    intoTheVoid();
    EXPECT_TRUE(game.SeesText("Keep trying!"));
    ASSERT_TRUE(game.TapText("Start over"));
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached && !Frog()->dead; }, 5));
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::FrogSling), 2);
    EXPECT_EQ(Frog()->_Target->name, "StartFlower");
    // Waits as long as the lose screen's delay, so one still pending from the last fall would show
    // up here.
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.SeesText("Uh oh!"));

    // The second loss takes the other way out, back to the map.
    intoTheVoid();
    ASSERT_TRUE(game.ui().Tap("SlingCanvas/SlingLose/Frame/Back"));
    ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == "Map"; }, 5));
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(game.SeesText("Frog Sling")) << game.VisibleTextList();
}

TEST_F(FrogSlingFlowTest, TheNextLevelBeginsWithAnEmptyProgressBar) {
    game.StartToHub();
    OpenFrogSling();
    for (int shots = 0; !Frog()->won() && shots < 12; ++shots) ASSERT_TRUE(ClimbOne()) << "shot " << shots;
    ASSERT_TRUE(Frog()->won());
    // Without a full bar here, the zero at the end would prove nothing about the change of level.
    ASSERT_FLOAT_EQ(Builder()->_ProgressSlider->value(), 1.0f);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 20)) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play level 2"));
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->attached; }, 5));
    game.StepSeconds(0.5);
    game.Shot("sling-level-2-start");
    EXPECT_FLOAT_EQ(Builder()->_ProgressSlider->value(), 0.0f) << "level 2 starts with level 1's full bar";
}

TEST_F(FrogSlingFlowTest, WhileAimingThePicturesShowTheFrogAndThePathPreview) {
    game.StartToHub();
    OpenFrogSling();
    game.StepUntil([&] { return Frog()->_Rigidbody->velocity().magnitude() < 0.1f; }, 4);
    auto& host = game.host();
    const Vec3 frog = Frog()->transform().position();
    const Vec2 pressAt = OnScreen(frog);
    host.PointerDown(pressAt);
    game.Step();
    for (int k = 1; k <= 8; ++k) {
        // The eighth move leaves the finger 144 pixels left of the press and 128 below it in y.
        host.PointerMove(pressAt + Vec2{-18.0f * k, -16.0f * k});
        game.Step();
    }
    const auto& path = Frog()->_LineRenderer->positions;
    // Guards the read of point 60 below.
    ASSERT_GT(path.size(), 100u);
    // Rendered while the pointer is still down, because the preview belongs to the aim and letting
    // go ends it.
    engine::Bitmap frame = host.RenderFrame();
    if (const char* keep = std::getenv("TAMBREL_KEEP_PICTURES"))
        frame.WritePng(std::string(keep) + "/sling-aim.png");
    auto pixel = [&](Vec3 world) {
        const Vec2 p = OnScreen(world);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The path is drawn in cream over the sky; the frog's body is green.
    const auto onPath = pixel(path[60]);
    EXPECT_GT(onPath.r, 200);
    EXPECT_GT(onPath.b, 200);
    const auto body = pixel(Frog()->_Sprite->transform.position());
    EXPECT_GT(body.g, body.r);
    EXPECT_GT(body.g, body.b);
    host.PointerUp(pressAt);
    game.Step();
}

}  // namespace
