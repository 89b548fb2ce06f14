/*
 * Builds single level pieces from their JSON content lines in a running level and checks how each
 * behaves and acts on the frog: timer and moving flowers, bees, shooters with their bullets,
 * mushrooms and branches. SetUp opens level 1 for each test; Piece then adds the piece under a
 * holder of its own, which stands in for a segment and can be mirrored. PutFrogAt brings the frog
 * to a piece without a flight. Where a loop builds one piece per case, the holder is destroyed at
 * the end, and the piece with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlingGame.h"
#include "actiongames/sling/Bullet.h"
#include "actiongames/sling/FlowerShoot.h"
#include "actiongames/sling/MovingTarget.h"
#include "actiongames/sling/SlingBee.h"
#include "actiongames/sling/SlingPieces.h"
#include "app/Config.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "ui/TweenParent.h"

namespace {

using engine::GameObject;
using engine::JsonValue;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Games::Sling::SlingPieces;

class SlingTargetsTest : public testing_support::SlingGameTest {
protected:
    void SetUp() override { OpenAtLevel(1); }

    // A piece from its content line under a fresh holder, mirrored or not, shown.
    GameObject* Piece(const std::string& json, float holderScaleX = 1, Vec2 at = {0, 12}) {
        // The piece's coordinates are local to the holder, which by default stands at (0, 12): a
        // bee at y 4 hangs at world height 16. A holderScaleX of -1 mirrors x, so x 5 lands at -5.
        GameObject* holder = GameObject::Create("Holder");
        holder->transform.localPosition = Vec3(at);
        holder->transform.localScale = {holderScaleX, 1, 1};
        // Built hidden, as the segments are, and shown once complete.
        holder->SetActive(false);
        GameObject* piece = SlingPieces::Build(holder, JsonValue::parse(json));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(piece) << json;
        holder->SetActive(true);
        game.Step();
        return piece;
    }
    // The frog lets go of its flower and is put on `at`.
    void PutFrogAt(Vec3 at) {
        // Clearing the speed makes the frog start from rest. Gravity still acts, so it falls
        // unless a flower at that place grabs it.
        Frog()->Detach();
        Frog()->_Rigidbody->SetVelocity({});
        Frog()->transform().SetPosition(at);
    }
    // Grabs the flower, then a pull down and a release: off it flies.
    void GrabThenLaunch(Target* flower) {
        PutFrogAt(flower->transform().position());
        // This ends with the frog held; Launch is a call of its own, so a test can choose how long
        // to wait in between.
        ASSERT_TRUE(game.StepUntil([&] { return Frog()->_Target.get() == flower->gameObject(); }, 2));
    }
    void Launch() {
        Settle();
        // A pull of 2.5 straight down is past the one-unit limit within which a release keeps the
        // frog, so it shoots upward.
        Shoot({0, -2.5f}, std::nullopt);
        ASSERT_TRUE(game.StepUntil([&] { return !Frog()->attached; }, 1));
    }
    static bool Orange(const Target* flower) {
        const engine::Color c = flower->_Center->color;
        return std::abs(c.r - Target::kOrange.r) < 0.01f && std::abs(c.g - Target::kOrange.g) < 0.01f &&
               std::abs(c.b - Target::kOrange.b) < 0.01f;
    }
    static bool ColliderOn(const Target* flower) {
        return flower->gameObject()->GetComponent<engine::Collider2D>()->enabled();
    }
    void StepReal(double seconds) { game.StepSeconds(seconds); }
};

TEST_F(SlingTargetsTest, ATimerFlowerDropsAHeldFrogAndALaunchBeforeOrDuringTheBlinkSparesIt) {
    auto* flower = Piece(R"({"kind": "flower", "x": 5, "y": 1, "timer": true})")->GetComponent<Target>();
    ASSERT_TRUE(flower);

    // Held through: five seconds, the blink, then the frog falls and the flower closes.
    GrabThenLaunch(flower);
    StepReal(4.5);
    EXPECT_TRUE(Frog()->attached);
    EXPECT_TRUE(Orange(flower));
    ASSERT_TRUE(game.StepUntil([&] { return !Frog()->attached; }, 4));
    EXPECT_FALSE(ColliderOn(flower));
    StepReal(0.5);
    EXPECT_NEAR(flower->_Center->color.r, 0.5f, 0.01f);  // grey
    ASSERT_TRUE(game.StepUntil([&] { return ColliderOn(flower); }, 3.5));
    StepReal(0.5);
    EXPECT_TRUE(Orange(flower));

    struct Case {
        const char* when;
        double heldFor;
    };
    for (const Case c : {Case{"before the blink", 2}, Case{"during the blink", 6}}) {
        SCOPED_TRACE(c.when);
        // The frog was dropped in the part above and may have died in its fall, so it is brought
        // back before each grab.
        Frog()->Continue();
        GrabThenLaunch(flower);
        StepReal(c.heldFor);
        ASSERT_TRUE(Frog()->attached);
        Launch();
        // Caught by the start flower, away from this one.
        StepReal(0.3);
        PutFrogAt(engine::GameObject::FindByName("StartFlower")->transform.position());
        // The pending drop is gone: eight seconds on, the flower is open and orange.
        StepReal(8);
        EXPECT_TRUE(ColliderOn(flower));
        EXPECT_TRUE(Orange(flower));
        EXPECT_FALSE(flower->timer.IsActive());
    }
}

TEST_F(SlingTargetsTest, AFlowerThatMovesWhenLandedOnMovesOnce) {
    auto* flower = Piece(R"({"kind": "moving_flower", "x": 5, "y": 2, "speed": 4})")
                       ->GetComponent<Nilo::BonusGame::Sling::MovingTarget>();
    ASSERT_TRUE(flower);
    int raised = 0;
    auto counted = flower->activatedCallback.Subscribe([&] { ++raised; });
    // Calling Activated stands in for a landing. The flower goes from y 2 to -2; the second call
    // must neither send it back nor raise the callback again.
    flower->Activated();
    StepReal(2);
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(flower->transform().localPosition.y, -2, 1e-3f);
    flower->Activated();
    StepReal(2);
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(flower->transform().localPosition.y, -2, 1e-3f);
}

TEST_F(SlingTargetsTest, ABeeFliesByItsDirectionAndTheOtherWayInAMirroredSegment) {
    struct Case {
        const char* dir;
        float holderScale;
        int sign;  // of the x direction; 0: it stays
        bool headsRight;
    };
    // Left alone gives -1, and a holder scale of -1 turns that into +1. Up and Down have no x
    // part, so their headsRight is not checked.
    const Case cases[] = {
        {"Right", 1, 1, true},        {"Right", -1, -1, false},    {"Left", 1, -1, false},
        {"Left", -1, 1, true},        {"RandomRight", 1, 1, true}, {"RandomRight", -1, -1, false},
        {"RandomLeft", 1, -1, false}, {"RandomLeft", -1, 1, true}, {"Up", 1, 0, false},
        {"Down", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + (c.holderScale < 0 ? " mirrored" : ""));
        GameObject* go =
            Piece(std::string(R"({"kind": "bee", "x": 0, "y": 4, "dir": ")") + c.dir + "\"}", c.holderScale);
        auto* bee = go->GetComponent<Nilo::SlingBee>();
        ASSERT_TRUE(bee);
        const float x = go->transform.position().x;
        StepReal(0.2);
        const float moved = go->transform.position().x - x;
        if (c.sign == 0) {
            EXPECT_FLOAT_EQ(bee->direction.magnitude(), 0);
            EXPECT_FLOAT_EQ(moved, 0);
        } else {
            EXPECT_GT(moved * c.sign, 0.1f);
            EXPECT_EQ(bee->HeadsRight(), c.headsRight);
        }
        const bool facesLeft = std::string(c.dir) == "Left" || std::string(c.dir) == "RandomLeft";
        // This local scale follows the written direction alone. Under a mirrored holder the
        // parent's -1 flips the sprite as well, so a Right bee that flies left is also turned
        // round.
        EXPECT_FLOAT_EQ(bee->_ActualBee->transform.localScale.x, facesLeft ? -2.25f : 2.25f);
        engine::Destroy(go->parent());
    }

    // Past the right edge it comes back in from the left.
    GameObject* go = Piece(R"({"kind": "bee", "x": 0, "y": 4, "dir": "Right"})");
    auto* bee = go->GetComponent<Nilo::SlingBee>();
    // The offset plus 0.05 puts the bee just past the point where it wraps, and 16 is the holder's
    // 12 plus the bee's 4. It has to return beyond the left edge, so it flies in instead of
    // popping up in view.
    go->transform.SetPosition({Nilo::Config::Screen::worldXRight + bee->spriteOffset + 0.05f, 16, 0});
    game.Step();
    EXPECT_LT(go->transform.position().x, Nilo::Config::Screen::worldXLeft);
}

TEST_F(SlingTargetsTest, AHitBeeLetsItsHoneyFallFromWhereItHangs) {
    GameObject* go = Piece(R"({"kind": "bee", "x": 0, "y": 4, "dir": "Up"})");
    auto* bee = go->GetComponent<Nilo::SlingBee>();
    ASSERT_TRUE(bee && bee->_Honey);
    Ref<GameObject> honey = bee->_Honey;
    const float hung = honey->transform.localPosition.y;
    StepReal(0.6);
    EXPECT_LT(honey->transform.localPosition.y, hung - 0.05f) << "the honey bobs under the bee";

    Vec3 last = honey->transform.position();
    PutFrogAt(go->transform.position());
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The missing TweenMove marks the step at which the honey is knocked loose. Until then
            // its place is noted each step, so `last` is where it hung one step earlier.
            if (!honey || !honey->GetComponent<::TweenMove>()) return true;
            last = honey->transform.position();
            return false;
        },
        1));
    ASSERT_TRUE(honey);
    EXPECT_EQ(honey->parent(), nullptr) << "knocked loose";
    EXPECT_LT(Vec3::Distance(honey->transform.position(), last), 0.3f) << "no jump back to its start";
}

TEST_F(SlingTargetsTest, ATripleShotFiresThreeBulletsApartThenWaitsTheInterval) {
    // Straight up, where nothing stops the bullets.
    Piece(R"({"kind": "shooting_flower", "x": 6, "y": 8, "angle": 90, "triple": true, "delay": 0.5,
              "interval": 3})");
    std::vector<double> fired;
    std::vector<Ref<GameObject>> seen;
    game.StepUntil(
        [&] {
            for (auto* bullet : engine::FindObjectsOfType<Games::Sling::Bullet>()) {
                Ref<GameObject> ref(bullet->gameObject());
                // Refs are kept instead of raw pointers, since a bullet may be destroyed and a new
                // one given the same address.
                if (std::find(seen.begin(), seen.end(), ref) != seen.end()) continue;
                seen.push_back(ref);
                fired.push_back(engine::Time::time());
            }
            return fired.size() >= 6;
        },
        6);
    ASSERT_EQ(fired.size(), 6u);
    // Shots within a burst are 0.2 apart; between bursts comes that same 0.2 plus the interval of
    // 3. With the first shot at 0, the others follow at 0.2, 0.4, 3.6, 3.8 and 4.0 in game time.
    const double gaps[] = {0.2, 0.2, 3.2, 0.2, 0.2};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(fired[i + 1] - fired[i], gaps[i], 0.03) << "gap " << i;
}

TEST_F(SlingTargetsTest, ABulletOnTheFrogsBodyLeavesItsFlowerShootingOneInItsReachStopsIt) {
    struct Case {
        const char* by;
        bool solid;  // which of the frog's colliders meets the bullet
        bool flowerStops;
    };
    for (const Case c : {Case{"collision", true, false}, Case{"trigger", false, true}}) {
        SCOPED_TRACE(c.by);
        // The delay of 100 keeps the flower from firing by itself during the case, so the bullet
        // made below is the one that hits.
        auto* shooter = Piece(R"({"kind": "shooting_flower", "x": 6, "y": 0, "delay": 100})")
                            ->GetComponent<Games::Sling::FlowerShoot>();
        Settle();
        // Just one kind is left on: with `solid` set, the colliders whose isTrigger() is false,
        // otherwise the triggers. The next case sets them all afresh.
        for (auto* collider : Frog()->gameObject()->GetComponents<engine::Collider2D>())
            collider->SetEnabled(collider->isTrigger() != c.solid);
        GameObject* bullet = engine::Instantiate(SlingPieces::bulletTemplate.get());
        bullet->transform.SetPosition(Frog()->transform().position() + Vec3{3, 0, 0});
        bullet->SetActive(true);
        bullet->GetComponent<Games::Sling::Bullet>()->flowerShoot = Ref<Games::Sling::FlowerShoot>(shooter);
        bullet->GetComponent<engine::Rigidbody2D>()->SetVelocity({-20, 0});
        Ref<GameObject> shot(bullet);
        ASSERT_TRUE(game.StepUntil([&] { return Frog()->dead; }, 1));
        EXPECT_FALSE(Frog()->gameObject()->activeSelf());  // burst
        game.Step();
        EXPECT_FALSE(shot);
        EXPECT_EQ(shooter->enabled(), !c.flowerStops);
        Frog()->Continue();
        engine::Destroy(shooter->gameObject()->parent());
        game.Step();
    }
}

TEST_F(SlingTargetsTest, AMushroomThrowsAFrogThatFallsOnItFromRest) {
    Piece(R"({"kind": "mushroom", "x": 5, "y": 0})");
    PutFrogAt({5, 13.5f, 0});
    float fastestUp = 0;
    game.StepUntil(
        [&] {
            // The upward speed fades right after the throw, so the highest value is kept.
            fastestUp = std::max(fastestUp, Frog()->_Rigidbody->velocity().y);
            return fastestUp > 20;
        },
        2);
    // The impulse of 30 on the frog's mass of 1.
    EXPECT_GT(fastestUp, 25);
    EXPECT_LT(fastestUp, 31);
}

TEST_F(SlingTargetsTest, ABranchGrowsFromItsWallAndLetsTheFrogByOnceItHasClimbedPast) {
    struct Case {
        float holderScale, wallX;
    };
    for (const Case c :
         {Case{1, Nilo::Config::Screen::worldXLeft}, Case{-1, Nilo::Config::Screen::worldXRight}}) {
        SCOPED_TRACE(c.holderScale);
        GameObject* branch =
            Piece(R"({"kind": "branch", "side": "Left", "x": -8, "y": 6, "length": 4})", c.holderScale);
        game.StepSeconds(1);
        // On the wall, and reaching in towards the middle.
        EXPECT_NEAR(branch->transform.position().x, c.wallX, 1e-3f);
        // The scale must have the opposite sign to the wall's x: the left wall's negative x needs
        // a positive scale, which reaches right.
        EXPECT_LT(branch->transform.lossyScale().x * c.wallX, 0);
        auto* collider = branch->GetComponent<engine::Collider2D>();
        // The frog is still down at the start flower, so the branch must be solid to it; from two
        // units above the branch it must not be.
        EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(*collider, *Frog()->_PhysicalCollider));
        PutFrogAt({0, branch->transform.position().y + 2, 0});
        game.Step();
        EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*collider, *Frog()->_PhysicalCollider));
        engine::Destroy(branch->parent());
        // The next case needs the frog below its branch again.
        PutFrogAt(GameObject::FindByName("StartFlower")->transform.position());
        game.StepSeconds(0.5);
    }
}

}  // namespace
