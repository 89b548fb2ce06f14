/*
 * Plays the lilypad jump game in the real scenes, with taps for the menus and drags for the
 * steering. One test misses the pads and goes through the lose screen, one puts the frog straight
 * at the barrel to watch the order of events after a win, and one climbs the whole column pad by
 * pad. They all enter through OpenLilypad, which waits for the builder to finish, because the
 * checks and the climb read the finished column. The frog bounces by itself; a drag only moves it
 * sideways, by the finger's travel turned from pixels into world units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/lilypad/LilypadPlatforms.h"
#include "actiongames/lilypad/Player.h"
#include "app/App.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/Camera.h"
#include "player/GameLevelController.h"
#include "player/PlayerLocalProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Games::Lilypad::LevelSpawner;
using Games::Lilypad::Player;

class LilypadFlowTest : public testing_support::RealGameTest {
protected:
    // Looked up at each call and not kept, since the scene with the frog and the builder is loaded
    // only after the tap in OpenLilypad. The wait there tests the builder for null for the same
    // reason.
    static Player* Frog() { return engine::FindObjectOfType<Player>(true); }
    static LevelSpawner* Builder() { return engine::FindObjectOfType<LevelSpawner>(true); }
    // A failed ASSERT in here returns from this helper only; the test that called it carries on.
    void OpenLilypad() {
        ASSERT_TRUE(game.TapText("Frog Pond")) << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Frog/LilypadJump/Play"))
            << game.VisibleTextList();
        game.StepSeconds(3);
        ASSERT_EQ(game.ActiveScene(), "Lilypad");
        ASSERT_TRUE(game.StepUntil([&] { return Builder() && Builder()->finishedSpawning; }, 3));
    }
    static Vec2 OnScreen(Vec3 world) { return engine::Camera::main()->WorldToScreenPoint(world).xy(); }
    // The marks of the height scale that are shown, lowest first.
    static std::vector<engine::GameObject*> Marks() {
        std::vector<engine::GameObject*> marks;
        auto* ruler = engine::FindObjectOfType<Games::Lilypad::Ruler>();
        // Without a ruler the list is empty, so its size has to be checked before the first or
        // last mark is taken.
        if (!ruler) return marks;
        for (int i = 0; i < ruler->gameObject()->childCount(); ++i)
            if (engine::GameObject* child = ruler->gameObject()->GetChild(i);
                child->activeSelf() && child->name == "Mark")
                marks.push_back(child);
        // The spacing check compares neighbours in this list, so it needs them by height, whatever
        // their order as children.
        std::sort(marks.begin(), marks.end(),
                  [](auto* a, auto* b) { return a->transform.position().y < b->transform.position().y; });
        return marks;
    }
    // The world y of the view's upper edge at this moment; it rises as the camera climbs, so it is
    // read anew for each comparison.
    static float ViewTop() {
        const auto* camera = engine::Camera::main();
        return camera->viewRect().yMax();
    }
};

TEST_F(LilypadFlowTest, TheFrogBouncesIsSteeredByDragsAndAMissEndsOnTheLoseScreen) {
    game.StartToHub();
    OpenLilypad();
    EXPECT_TRUE(Nilo::App::m_PlayerLocalProfile->newLilypadJump);
    // Level 1: ten pads, the last at x 0, the first at x ±10 and the second at −12.
    const auto& built = Builder()->built();
    ASSERT_EQ(built.size(), 10u);
    // The first pad may stand on either side, so only its distance from the middle is checked.
    EXPECT_FLOAT_EQ(std::abs(built[0].at.x), 10);
    EXPECT_FLOAT_EQ(built[1].at.x, -12);
    EXPECT_FLOAT_EQ(built.back().at.x, 0);
    EXPECT_STREQ(built.back().pool, "target");
    EXPECT_EQ(built.back().index, 0);
    // One step of 4.05 above the last pad (a segment's last pad stands 9 above its base).
    for (size_t i = 0; i + 1 < built.size(); ++i) {
        // A pad at y 10 has the next one at 14.05; a segment placed at 10 has it at 23.05, as its
        // own height of 9 comes on top of the step.
        const float below = std::string(built[i].pool) == "segment" ? 9.0f : 0.0f;
        EXPECT_NEAR(built[i + 1].at.y - built[i].at.y, 4.05f + below, 1e-3f) << i;
    }

    // It bounces by itself on the start pad.
    float fastestUp = 0;
    // The condition stays false on purpose: the game runs the full two seconds and the fastest
    // rise is sampled along the way. The result of the wait means nothing here.
    game.StepUntil(
        [&] {
            fastestUp = std::max(fastestUp, Frog()->_Rigidbody->velocity().y);
            return false;
        },
        2);
    EXPECT_NEAR(fastestUp, 11, 0.3f);
    {
        // The picture: green pads on the sky, the frog green too.
        engine::Bitmap frame = game.host().RenderFrame();
        if (const char* keep = std::getenv("TAMBREL_KEEP_PICTURES"))
            frame.WritePng(std::string(keep) + "/lilypad.png");
        auto pixel = [&](Vec3 world) {
            const Vec2 p = OnScreen(world);
            return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        const auto pad = pixel(built[0].at + Vec3{0.6f, 0, 0});
        EXPECT_GT(pad.g, pad.r);
        EXPECT_GT(pad.g, pad.b);
        // At 2.5 above the first pad the point is short of the next one, 4.05 up, so it shows the
        // sky between them.
        const auto sky = pixel(built[0].at + Vec3{0, 2.5f, 0});
        EXPECT_GT(sky.b, sky.r);
    }

    // A drag to the right takes it right; letting go stops the drift at once.
    const float x = Frog()->transform().position().x;
    const Vec2 from = OnScreen(Frog()->transform().position());
    game.host().PointerDown(from);
    game.Step();
    for (int k = 1; k <= 10; ++k) {
        game.host().PointerMove(from + Vec2{20.0f * k, 0});
        game.Step();
    }
    EXPECT_GT(Frog()->transform().position().x, x + 3);
    // Lifted exactly where the last move ended, so the release adds no travel of its own and the
    // zero speed below is due to letting go.
    game.host().PointerUp(from + Vec2{200, 0});
    game.Step();
    EXPECT_FLOAT_EQ(Frog()->_Rigidbody->velocity().x, 0);

    // Steered far off every pad, it falls into the catcher below the view.
    game.host().PointerDown({640, 360});
    game.Step();
    for (int k = 1; k <= 10; ++k) {
        // Ten moves of 60 pixels take the finger from 640 to 1240. It stays down during the fall,
        // and is lifted only after the death.
        game.host().PointerMove(Vec2{640, 360} + Vec2{60.0f * k, 0});
        game.Step();
    }
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->dead; }, 15));
    game.host().PointerUp({1240, 360});
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Start over"); }, 3)) << game.VisibleTextList();
    // The lose screen's texts stay in their places in every language.
    testing_support::InEachLanguage(game, 0.2, [&] {
        const auto spilling = game.SpillingTexts("LilypadCanvas");
        EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
    });
    // The loop over the languages changed the setting, and the button below is found by its
    // English text.
    ASSERT_TRUE(Nilo::LocalizationManager::Instance()->SelectLanguage("en"));
    game.StepSeconds(0.2);
    ASSERT_TRUE(game.TapText("Start over"));
    // Both conditions are needed: the frog must be alive again and the column rebuilt before its
    // pads are counted.
    ASSERT_TRUE(game.StepUntil([&] { return !Frog()->dead && Builder()->finishedSpawning; }, 3));
    // A loss leaves the level where it was.
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::LilypadJump), 1);
    EXPECT_EQ(Builder()->built().size(), 10u);
}

TEST_F(LilypadFlowTest, TheBarrelOnTopWinsAndRaisesTheLevelBeforeThePopup) {
    game.StartToHub();
    OpenLilypad();
    // Carried to the barrel.
    Player* frog = Frog();
    engine::GameObject* barrel = engine::GameObject::FindByName("Barrel");
    ASSERT_TRUE(barrel);
    frog->transform().SetPosition(barrel->transform.position() + Vec3{0, -0.5f, 0});
    ASSERT_TRUE(game.StepUntil([&] { return frog->completed; }, 2));
    // Stops at the step where the level goes up, so the next check would catch a popup that came
    // before it or with it.
    ASSERT_TRUE(game.StepUntil(
        [&] { return Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::LilypadJump) == 2; }, 4));
    EXPECT_FALSE(game.SeesText("Level 1 complete!"));
    frog->Die(true);  // a goose after the win changes nothing
    EXPECT_FALSE(frog->dead);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Level 1 complete!"); }, 6))
        << game.VisibleTextList();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["_MainGameData"]["LilypadJump"]["Level"], 2);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 10)) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play level 2"));
    // The flag for finished spawning may still be the one from level 1; asking that the win is
    // cleared too ties the wait to the new level.
    ASSERT_TRUE(game.StepUntil([&] { return Builder()->finishedSpawning && !frog->completed; }, 3));
    EXPECT_EQ(Builder()->built().size(), 11u);
}

TEST_F(LilypadFlowTest, SteeredByDragsFromPadToPadUpToTheBarrelAndThePopup) {
    game.StartToHub();
    OpenLilypad();
    auto& host = game.host();
    Player* frog = Frog();
    // Every pad of the column (moving ones too), lowest first, then the barrel.
    std::vector<engine::Ref<engine::GameObject>> goals;
    // The start pad and the ladybug are left out by name because they can carry the same tag
    // without being stops on the climb. The goals are kept as Refs, which turn false once their
    // object is destroyed, so a pad that has gone is noticed in the loop.
    for (auto* collider : engine::FindObjectsOfType<engine::Collider2D>())
        if (collider->gameObject()->CompareTag("Platform") && collider->gameObject()->name != "StartPad" &&
            collider->gameObject()->name != "Ladybug")
            goals.emplace_back(collider->gameObject());
    std::sort(goals.begin(), goals.end(), [](const auto& a, const auto& b) {
        return a->transform.position().y < b->transform.position().y;
    });
    engine::GameObject* barrel = engine::GameObject::FindByName("Barrel");
    ASSERT_TRUE(barrel);
    // Added after the sort, so the barrel is the last goal whatever its height.
    goals.emplace_back(barrel);
    // The height scale stands up the left edge of the view from the pond to above the view's
    // top, its marks evenly stacked.
    auto scaleReachesTheTop = [&] {
        const auto marks = Marks();
        // Needed before the calls to front and back below, which are undefined on an empty list.
        ASSERT_GE(marks.size(), 8u);
        for (size_t i = 1; i < marks.size(); ++i)
            EXPECT_NEAR(marks[i]->transform.position().y - marks[i - 1]->transform.position().y, 4.1f, 1e-3f);
        // The top mark may be up to 2 below the view's edge: with the edge at 20, a mark at 18
        // passes and one at 17.5 does not.
        EXPECT_GE(marks.back()->transform.position().y + 2, ViewTop());
        const Vec2 left = OnScreen(marks.front()->transform.position());
        EXPECT_GT(left.x, 0);
        EXPECT_LT(left.x, 60);
    };
    scaleReachesTheTop();
    const size_t marksAtTheStart = Marks().size();
    {
        // Drawn in wood on the sky.
        engine::Bitmap frame = game.host().RenderFrame();
        const Vec2 at = OnScreen(Marks()[1]->transform.position());
        const auto wood = frame.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        // Wood has more red than blue; the sky, as the first test checks, has it the other way
        // round.
        EXPECT_GT(wood.r, wood.b);
    }
    for (const auto& pad : goals) {
        ASSERT_TRUE(pad);
        const Vec3 goal = pad->transform.position();
        // Wait for the next bounce, then drag sideways while the frog rises, as a player does.
        game.StepUntil([&] { return !frog->_IsJumping; }, 1);
        ASSERT_TRUE(game.StepUntil([&] { return frog->_IsJumping || frog->completed; }, 4))
            << "no bounce on the way to " << goal.x << ", " << goal.y << "; the frog at "
            << frog->transform().position().x << ", " << frog->transform().position().y
            << (frog->dead ? " dead" : "");
        // The frog can touch the barrel on the way to an earlier goal, and then there is nothing
        // left to steer to.
        if (frog->completed) break;
        const Vec2 press{640, 200};
        host.PointerDown(press);
        game.Step();
        // The finger travels as far as the frog must.
        const float ppu = engine::Camera::main()->pixelsPerUnit();
        // Uses where the pad is now, because it may have moved since the goal was noted; the noted
        // place serves only the messages. With 40 pixels to a unit and the pad 3 units to the
        // left, the finger travels 120 pixels left.
        const Vec2 to = press + Vec2{(pad->transform.position().x - frog->transform().position().x) * ppu, 0};
        for (int k = 1; k <= 6; ++k) {
            host.PointerMove(press + (to - press) * (k / 6.0f));
            game.Step();
        }
        // The result is kept and checked only after the pointer is lifted, so the drag is closed
        // even when the frog misses the spot.
        const bool reached = game.StepUntil(
            [&] { return std::abs(pad->transform.position().x - frog->transform().position().x) < 0.3f; }, 2);
        host.PointerUp(to);  // where the finger is
        game.Step();
        ASSERT_TRUE(reached) << "the frog was not steered over the pad at " << goal.x << ", " << goal.y;
        ASSERT_FALSE(frog->dead) << "the frog fell on its way to " << goal.x << ", " << goal.y;
    }
    ASSERT_TRUE(game.StepUntil([&] { return frog->completed; }, 8)) << frog->transform().position().y;
    // The scale grew with the climb.
    EXPECT_GT(Marks().size(), marksAtTheStart);
    scaleReachesTheTop();
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Level 1 complete!"); }, 8))
        << game.VisibleTextList();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["_MainGameData"]["LilypadJump"]["Level"], 2);
    // The flag lives in the local profile, a separate record from the one with the level, so it is
    // read from storage on its own.
    auto local = testing_support::StoredLocalProfile(game);
    ASSERT_TRUE(local);
    EXPECT_EQ((*local)["newLilypadJump"], true);
}

}  // namespace
