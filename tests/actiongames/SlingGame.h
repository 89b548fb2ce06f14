#pragma once

// The real game booted to the hub, with frog sling opened from the selector's card, and the
// moves a player makes on it: wait for the frog to settle, drag it with the mouse, let go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "actiongames/sling/SegmentManager.h"
#include "actiongames/sling/SlingController.h"
#include "actiongames/sling/Target.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "player/GameLevelController.h"
#include "support/RealGame.h"
#include "support/UiDriver.h"

namespace testing_support {

class SlingGameTest : public RealGameTest {
protected:
    using SlingController = Nilo::BonusGame::Sling::SlingController;
    using Target = Nilo::BonusGame::Sling::Target;

    static SlingController* Frog() { return engine::FindObjectOfType<SlingController>(true); }
    static Games::Sling::SegmentManager* Builder() {
        return engine::FindObjectOfType<Games::Sling::SegmentManager>(true);
    }

    void OpenFrogSling() {
        ASSERT_TRUE(game.TapText("Tea Shop")) << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Kitchen/FrogSling/Play"));
        game.StepSeconds(3);
        ASSERT_EQ(game.ActiveScene(), "Sling");
        ASSERT_TRUE(game.StepUntil([&] { return Frog() && Frog()->attached; }, 5));
    }
    // The hub, then the game at this level.
    void OpenAtLevel(int level) {
        game.StartToHub();
        Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::FrogSling, level);
        OpenFrogSling();
    }

    static engine::Vec2 OnScreen(engine::Vec3 world) {
        return engine::Camera::main()->WorldToScreenPoint(world).xy();
    }

    void Settle() {
        game.StepUntil([&] { return Frog()->_Rigidbody->velocity().magnitude() < 0.1f; }, 4);
    }

    // The lowest flower above the one the frog holds.
    Target* NextFlower() {
        const float held = Frog()->_Target->transform.position().y;
        Target* best = nullptr;
        for (Target* t : engine::FindObjectsOfType<Target>())
            if (t->transform().position().y > held + 0.5f &&
                (!best || t->transform().position().y < best->transform().position().y))
                best = t;
        return best;
    }

    static bool Crosses(const std::vector<engine::Vec3>& path, engine::Vec2 point, float within) {
        return std::any_of(path.begin(), path.end(), [&](const engine::Vec3& p) {
            return engine::Vec2::Distance(p.xy(), point) < within;
        });
    }

    // A pull (from the frog, in world units) whose path reaches `goal`; searched the way a
    // player tries: round the flower, longer and shorter.
    std::optional<engine::Vec2> PullFor(engine::Vec2 goal) {
        SlingController* frog = Frog();
        const engine::Vec2 held = frog->_LeftTargetPoint->transform.position().xy();
        const engine::Vec2 from = frog->transform().position().xy();
        for (float length = 1.6f; length <= 3.95f; length += 0.05f)
            for (int a = 0; a < 360; a += 2) {
                const float r = a * engine::math::kDeg2Rad;
                const engine::Vec2 at = held + engine::Vec2{std::sin(r), -std::cos(r)} * length;
                const engine::Vec2 launch = SlingController::LaunchVector(at, held, frog->_MaxMagnitude);
                auto path =
                    SlingController::Plot(*frog->_Rigidbody, at, launch, SlingController::kPreviewSteps);
                if (Crosses(path, goal, 0.25f)) return at - from;
            }
        return std::nullopt;
    }

    // Press on the frog and drag it by `pull` (world units) in eight mouse moves; the press stays
    // down.
    engine::Vec2 Drag(engine::Vec2 pull) {
        auto& host = game.host();
        const engine::Vec3 start = Frog()->transform().position();
        const engine::Vec2 pressAt = OnScreen(start);
        host.PointerDown(pressAt);
        game.Step();
        const engine::Vec2 endAt = OnScreen(start + engine::Vec3(pull));
        for (int k = 1; k <= 8; ++k) {
            host.PointerMove(pressAt + (endAt - pressAt) * (k / 8.0f));
            game.Step();
        }
        return endAt;
    }
    void Release(engine::Vec2 at) {
        game.host().PointerUp(at);
        game.Step();
    }
    // Press, drag by `pull`, check the drawn preview crosses `mustCross`, let go.
    void Shoot(engine::Vec2 pull, std::optional<engine::Vec2> mustCross) {
        const engine::Vec2 endAt = Drag(pull);
        if (mustCross)
            EXPECT_TRUE(Crosses(Frog()->_LineRenderer->positions, *mustCross, 0.6f))
                << "the preview misses the next flower";
        Release(endAt);
    }
    // Aims at the next flower and flies there; false when no shot was found or it was missed.
    bool ClimbOne() {
        Settle();
        Target* next = NextFlower();
        if (!next) return false;
        auto pull = PullFor(next->transform().position().xy());
        if (!pull) return false;
        Shoot(*pull, next->transform().position().xy());
        return game.StepUntil([&] { return Frog()->attached || Frog()->dead; }, 5) && !Frog()->dead &&
               Frog()->_Target.get() == next->gameObject();
    }
    // A shot straight down from the flower, into the void below the view.
    void ShootIntoTheVoid() {
        Settle();
        const engine::Vec2 held = Frog()->_LeftTargetPoint->transform.position().xy();
        Shoot(held + engine::Vec2{0, 3} - Frog()->transform().position().xy(), std::nullopt);
    }
};

}  // namespace testing_support
