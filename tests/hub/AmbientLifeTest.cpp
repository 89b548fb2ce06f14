// The hub map's ambient life on its own: bees and their hive, clouds wrapping round the screen,
// butterflies crossing it, and the spawner's rest at night.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Config.h"
#include "hub/ambience/AmbientLife.h"
#include "hub/ambience/DayNightCycle.h"
#include "hub/ambience/SkeletalLife.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/system/Clock.h"
#include "platform/system/FakeClock.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Counts the bees made since the last reset, including those that have gone home and no longer
// exist.
int beesMade = 0;

// Stands in for the bee the game would supply: a Bee component and a child named Pollen that
// starts hidden.
GameObject* MakeBee(GameObject* parent) {
    ++beesMade;
    GameObject* bee = GameObject::Create("Bee", parent);
    bee->AddComponent<Nilo::Bee>();
    GameObject::Create("Pollen", bee)->SetActive(false);
    return bee;
}

// Both components sit on one object, so destroying that object removes the whole butterfly.
GameObject* MakeButterfly(GameObject* parent) {
    GameObject* butterfly = GameObject::Create("Butterfly", parent);
    butterfly->AddComponent<Nilo::FXButterfly>();
    butterfly->AddComponent<Nilo::BackgroundButterfly>();
    return butterfly;
}

class AmbientLifeTest : public testing_support::EngineTest {
protected:
    // Sets the fake clock before a test makes anything that reads the time. The camera shows 5
    // units above and below its centre, which fixes the screen edges that the butterfly test works
    // out.
    AmbientLifeTest() {
        engine::Clock::SetSource(clock);
        GameObject* view = GameObject::Create("Main Camera");
        view->tag = "MainCamera";
        view->transform.localPosition = {0, 0, -10};
        view->AddComponent<engine::Camera>()->orthographicSize = 5;
    }
    // The world's edges are static and would outlive the test, so they go back to 0 for whichever
    // test runs next.
    ~AmbientLifeTest() override { Nilo::Config::Screen::worldXLeft = Nilo::Config::Screen::worldXRight = 0; }
    // Returns the hive still hidden, with its fields filled in; the caller shows it when the test
    // is ready to start. With three flowers they stand at x -3, -1 and 1.
    Nilo::Beehive* MakeHive(int flowers) {
        GameObject* hive = GameObject::Create("Hive");
        hive->SetActive(false);
        auto* beehive = hive->AddComponent<Nilo::Beehive>();
        beehive->_Bee = &MakeBee;
        beehive->_BeehiveEntrance = GameObject::Create("Entrance", hive);
        // The bees' holder is not a child of the hive, so hiding the hive does not hide the bees
        // along with it: the hive has to clear them itself.
        beehive->_BeeHolder = GameObject::Create("Bees");
        for (int i = 0; i < flowers; ++i) {
            GameObject* flower = GameObject::Create("Flower" + std::to_string(i));
            flower->transform.localPosition = {static_cast<float>(i * 2 - 3), 2, 0};
            beehive->_Targets.emplace_back(flower);
        }
        return beehive;
    }
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
};

TEST_F(AmbientLifeTest, TheHiveKeepsOneToThreeBeesFlyingWaveAfterWave) {
    // The number of bees is drawn at random, so several fixed seeds give different draws that can
    // still be repeated.
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        Nilo::Beehive* hive = MakeHive(3);
        beesMade = 0;
        hive->gameObject()->SetActive(true);
        EXPECT_GE(hive->beeNum, 1) << "a draw of no bees still sends one";
        int most = 0, emptyFrames = 0;
        // Taken after the hive is shown, so a higher count at the end can only come from bees sent
        // out later.
        const int firstWave = beesMade;
        for (int frame = 0; frame < 60 * 90; ++frame) {
            Step();
            most = std::max(most, hive->_BeeHolder->childCount());
            // Counts the frames that end with no bee out. It has to stay 0, so the next wave must
            // leave in the same frame in which the last bee comes home.
            emptyFrames += hive->beeNum == 0;
            ASSERT_LE(hive->beeNum, 3);
        }
        EXPECT_LE(most, 3);
        EXPECT_GT(beesMade, firstWave) << "bees came home and new ones flew out";
        EXPECT_LE(emptyFrames, 0) << "the last bee home sends a new wave";
        hive->gameObject()->SetActive(false);
        Step();
        EXPECT_EQ(hive->beeNum, 0);
        EXPECT_EQ(hive->_BeeHolder->childCount(), 0) << "the bees go with the hive";
    }
}

// With no target to fly to, even the rule that at least one bee is sent must not apply.
TEST_F(AmbientLifeTest, AHiveWithoutFlowersSendsNoBee) {
    Nilo::Beehive* hive = MakeHive(0);
    hive->gameObject()->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(hive->beeNum, 0);
    EXPECT_EQ(hive->_BeeHolder->childCount(), 0);
}

struct CloudCase {
    const char* name;
    float speed;
    float x;
    float expectedX;
};

TEST_F(AmbientLifeTest, ACloudLeavingOneSideComesBackOnTheOther) {
    // With edges at -10 and 10 and a half width of 1.6, a cloud is out of sight beyond 11.6 on
    // either side. At 11.7 it comes back at -11.6, while at 11.5 it stays.
    Nilo::Config::Screen::worldXLeft = -10;
    Nilo::Config::Screen::worldXRight = 10;
    const CloudCase cases[] = {
        // Half a width of 1.6 (a 320 pixel sprite at 100 a unit, halved).
        {"past the right edge by its half width", 0.5f, 11.7f, -11.6f},
        {"not yet past it", 0.5f, 11.5f, 11.5f},
        {"past the left edge moving left", -0.5f, -11.7f, 11.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* cloud = GameObject::Create("Cloud");
        cloud->transform.localPosition = {c.x, 3, 2};
        cloud->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Make("cloud", {320, 160});
        cloud->AddComponent<Nilo::CloudMovement>()->_Speed = c.speed;
        // A very short step, so the cloud's own movement stays far inside the tolerance of 0.01
        // and only the wrapping can change x noticeably.
        host().Step(0.0001);
        const Vec3 at = cloud->transform.position();
        EXPECT_NEAR(at.x, c.expectedX, 0.01f);
        EXPECT_FLOAT_EQ(at.y, 3);
        // The cloud starts at z 2, so 0 shows that it was placed anew; a cloud that did not wrap
        // is not checked for it.
        if (c.expectedX != c.x) EXPECT_FLOAT_EQ(at.z, 0) << "put back in the map's plane";
        const float alpha = cloud->GetComponent<engine::SpriteRenderer>()->color.a;
        EXPECT_GE(alpha, 0.2f);
        EXPECT_LE(alpha, 1);
        engine::Destroy(cloud);
    }
}

TEST_F(AmbientLifeTest, AButterflyCrossesToTheFarSideAndGoesWhenSpawned) {
    // One start on each side of the middle, as the side decides which edge is the far one.
    for (float x : {-3.0f, 3.0f}) {
        SCOPED_TRACE(x);
        GameObject* butterfly = MakeButterfly(nullptr);
        butterfly->transform.localPosition = {x, 0, 0};
        auto* fx = butterfly->GetComponent<Nilo::FXButterfly>();
        fx->DestroyAfterReach = true;
        Step();
        // Half the camera's height times the width-to-height ratio of a 1280 by 720 screen: 5 *
        // 1.778 is about 8.89.
        const float rightEdge = 5 * 1280.0f / 720.0f;
        EXPECT_NEAR(fx->_destination.x, x < 0 ? rightEdge : -rightEdge, 1e-3f);
        EXPECT_FLOAT_EQ(butterfly->transform.localScale.x, 1) << "no distance scaling asked for";
        EXPECT_FLOAT_EQ(fx->_speed, 1.5f);
        // Turns false when its object is destroyed, so it can be asked after the butterfly is
        // gone, which a plain pointer could not.
        engine::Ref<GameObject> alive(butterfly);
        StepSeconds(30);
        EXPECT_FALSE(alive) << "gone once there";
    }
}

TEST_F(AmbientLifeTest, TheSpawnerRestsAtNightAndStartsAgainWhenShownAgain) {
    engine::Random::InitState(3);
    clock->SetUtcNow(engine::DateTime(2027, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    auto* cycle = GameObject::Create("Cycle")->AddComponent<Nilo::DayNightCycle>();
    GameObject* spawnerObject = GameObject::Create("Spawner");
    // Hidden until its butterfly and spawn times are set, because it sends the first one as soon
    // as it runs.
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<Nilo::ButterflySpawner>();
    spawner->_Butterfly = &MakeButterfly;
    // The wait between two butterflies is drawn from 1 to 2 seconds, so the waits of 2.1 seconds
    // below are longer than the longest draw.
    spawner->_SpawnTime = {1, 2};
    spawnerObject->SetActive(true);
    auto count = [] { return static_cast<int>(engine::FindObjectsOfType<Nilo::FXButterfly>().size()); };
    Step();
    EXPECT_EQ(count(), 1) << "one at once by day";

    // Hidden (a full-screen panel over the map) and shown again: spawning goes on.
    spawnerObject->SetActive(false);
    StepSeconds(3);
    spawnerObject->SetActive(true);
    Step();
    StepSeconds(2.1);
    // The one from the start and at least two more since the spawner was shown again. A spawner
    // that did not start anew would stay at 1.
    EXPECT_GE(count(), 3);

    // At night the spawner rests, and wakes when the morning comes.
    for (auto* b : engine::FindObjectsOfType<Nilo::FXButterfly>()) engine::Destroy(b->gameObject());
    clock->SetUtcNow(engine::DateTime(2027, 3, 10, 23, 0, 0, 0, engine::DateTimeKind::Utc));
    // Moving the clock alone is not enough for the test: the cycle is told to read it, so that day
    // and night change now.
    cycle->UpdateTime();
    StepSeconds(5);
    EXPECT_EQ(count(), 0);
    clock->SetUtcNow(engine::DateTime(2027, 3, 11, 9, 0, 0, 0, engine::DateTimeKind::Utc));
    cycle->UpdateTime();
    StepSeconds(2.1);
    EXPECT_GE(count(), 1);
}

// A small rig with the animation names the animals and the statue use. The lengths matter to the
// tests: "attention" lasts 0.5 seconds.
std::shared_ptr<const engine::SkeletonData> Rig() {
    return engine::SkeletonData::Parse(
        R"({"size": [100, 100], "slots": ["body"],
            "animations": [{"name": "idle", "seconds": 1}, {"name": "attention", "seconds": 0.5},
                           {"name": "waddle", "seconds": 0.4}],
            "skins": {"default": {"body": "map/ambience/duck"}}})",
        "test rig");
}

struct AnimalCase {
    const char* name;
    std::vector<Nilo::SkeletalAnimalAnimation::AnimationHolder> animations;
    bool alternates;
};

TEST_F(AmbientLifeTest, AnAnimalTakesItsAnimationsInTurnsAndAZeroTimeStillPlaysAFrame) {
    const AnimalCase cases[] = {
        {"two: they alternate", {{"idle", 0.5f, 0.2f}, {"waddle", 0.5f, 0.2f}}, true},
        {"one: it plays again and again", {{"idle", 0.5f, 0.2f}}, false},
        {"a time of zero", {{"idle", 0, 0}, {"waddle", 0, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::InitState(11);
        GameObject* object = GameObject::Create("Animal");
        // Kept hidden until the skeleton and the animations are in place, so the first animation
        // is chosen from the full list.
        object->SetActive(false);
        auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonData = Rig();
        auto* animal = object->AddComponent<Nilo::SkeletalAnimalAnimation>();
        animal->_Skeleton = skeleton;
        animal->_Animations = c.animations;
        object->SetActive(true);
        std::vector<std::string> played{skeleton->animation()};
        for (int frame = 0; frame < 400; ++frame) {
            Step();
            // With several animations only a change is noted; with a single one there is no change
            // to see, so each frame is noted instead.
            if (skeleton->animation() != played.back() || c.animations.size() == 1)
                played.push_back(skeleton->animation());
        }
        // For the alternating cases this means at least four changes within 400 frames, so an
        // animation with a time of zero must give way to the next and not hold on for good.
        ASSERT_GT(played.size(), 4u);
        for (std::size_t i = 1; i < played.size(); ++i) {
            if (c.alternates)
                EXPECT_NE(played[i], played[i - 1]) << i;
            else
                EXPECT_EQ(played[i], "idle");
        }
        engine::Destroy(object);
    }
    // None at all: nothing plays, nothing breaks.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<Nilo::SkeletalAnimalAnimation>();
    StepSeconds(1);
}

TEST_F(AmbientLifeTest, TheCatStatueLooksUpOnceWhenAskedThenIdlesAgain) {
    {
        // Covers this block only, so the error is looked for among the lines of the statue that
        // has no skeleton.
        engine::LogCapture log;
        GameObject::Create("Statue")->AddComponent<Nilo::MapCatStatue>();
        Step();
        EXPECT_TRUE(log.Contains("the skeleton component is not assigned", engine::LogLevel::Error));
    }
    auto* rect = engine::RectTransform::Create("Cat", nullptr);
    rect->gameObject()->SetActive(false);
    auto* skeleton = rect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    skeleton->skeletonData = Rig();
    auto* statue = rect->gameObject()->AddComponent<Nilo::MapCatStatue>();
    statue->skeletonGraphic = skeleton;
    rect->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(skeleton->animation(), "idle");
    statue->PlayAttentionAnimation();
    EXPECT_EQ(skeleton->animation(), "attention");
    StepSeconds(0.25);
    statue->PlayAttentionAnimation();  // already looking: ignored
    EXPECT_TRUE(statue->isAttentionPlaying);
    // The attention began 0.65 seconds ago and lasts 0.5, so it is over. Had the second request
    // started it again at 0.25, it would run until 0.75 and still be playing here.
    StepSeconds(0.4);
    EXPECT_FALSE(statue->isAttentionPlaying);
    EXPECT_EQ(skeleton->animation(), "idle");
    EXPECT_EQ(statue->currentAnimation, "idle");
}

TEST_F(AmbientLifeTest, TheKitesStringKeepsItsShapeAndFollowsItUpToEightPoints) {
    // One string shorter than eight points and one longer, to see both the full following and the
    // limit.
    for (int points : {3, 10}) {
        SCOPED_TRACE(points);
        auto* line = GameObject::Create("String")->AddComponent<engine::LineRenderer>();
        for (int i = 0; i < points; ++i) line->positions.push_back({0, -static_cast<float>(i), 0});
        GameObject* kite = GameObject::Create("Kite");
        kite->SetActive(false);
        kite->transform.localPosition = {0, 1, 0};
        kite->AddComponent<Nilo::Kite>()->_Line = line;
        // The offsets between kite and points are taken at this moment, with the kite at (0, 1,
        // 0). The string must therefore have its points before the kite is shown.
        kite->SetActive(true);
        EXPECT_EQ(kite->GetComponent<Nilo::Kite>()->offsets.size(),
                  static_cast<std::size_t>(std::min(points, 8)));
        // The kite moves by (2, 2, 0) and the points it leads move as much: the first goes from
        // (0, 0, 0) to (2, 2, 0), the third from (0, -2, 0) to (2, 0, 0).
        kite->transform.localPosition = {2, 3, 0};
        Step();
        EXPECT_EQ(line->positions[0], (Vec3{2, 2, 0}));
        EXPECT_EQ(line->positions[2], (Vec3{2, 0, 0}));
        if (points > 8) EXPECT_EQ(line->positions[9], (Vec3{0, -9, 0})) << "past the eighth: left as it was";
        engine::Destroy(kite);
        engine::Destroy(line->gameObject());
    }
}

}  // namespace
