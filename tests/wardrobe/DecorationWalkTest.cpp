// Nilo's stroll about a decorated place: the curve of a bent leg, which way she faces, the pauses
// at each waypoint, the way back out of a dead end, and a place she cannot start in.
#include <algorithm>
#include <string>
#include <vector>

#include "hub/character/NiloCharacter.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"
#include "wardrobe/decoration/DecorationPlace.h"
#include "wardrobe/decoration/DecorationWalk.h"

namespace {

using namespace engine;
using Nilo::DecorationPlace;
using Nilo::NiloCharacter;
using Nilo::NiloDecorationManager;

constexpr double kFrame = 1.0 / 30;

// One frame of the walk: where she stood and which way she faced.
struct Sample {
    double time;
    Vec2 at;
    float facing;  // the figure's x scale: negative when turned right
};

class DecorationWalkTest : public testing_support::EngineTest {
protected:
    // A place of these waypoints, then Nilo on it.
    void Walk(const std::string& waypoints, const std::string& start) {
        const std::string json = R"({"controller": "WalkTest", "background": "map/background", "slots": [],
                                     "waypoints": [)" +
                                 waypoints + R"(], "start": ")" + start + R"("})";
        const DecorationPlace place = DecorationPlace::Read(json, "walk.json");
        ASSERT_TRUE(place.readable);
        root = place.Build({});
        Nilo();
    }
    void Nilo() {
        GameObject* figure = GameObject::Create("Nilo");
        figure->transform.localPosition = {20, 20, 0};
        figure->transform.localScale = {0.3f, 0.3f, 1};
        character = figure->AddComponent<NiloCharacter>();
        walker = figure->AddComponent<NiloDecorationManager>();
        walker->_MainChar = character;
    }
    Vec2 Point(const char* name) const {
        return root->Find(std::string("Waypoints/") + name)->transform.position().xy();
    }
    // Steps frame by frame for `seconds`, noting each frame.
    void Record(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            Step(kFrame);
            clock += kFrame;
            samples.push_back({clock, walker->Position(), character->gameObject()->transform.localScale.x});
        }
    }
    // The first sample from `after` on standing at the point, or none.
    const Sample* ArrivalAt(Vec2 point, double after = 0) const {
        for (const Sample& s : samples)
            if (s.time >= after && (s.at - point).magnitude() <= NiloDecorationManager::kArrival) return &s;
        return nullptr;
    }

    GameObject* root = nullptr;
    NiloCharacter* character = nullptr;
    NiloDecorationManager* walker = nullptr;
    std::vector<Sample> samples;
    double clock = 0;
};

TEST_F(DecorationWalkTest, TheQuadraticCurveRunsFromStartThroughItsControlToTheEnd) {
    struct Case {
        float t;
        Vec2 expected;
    } cases[] = {{0, {0, 0}}, {1, {4, 0}}, {0.5f, {2, 1}}, {0.25f, {1, 0.75f}}};
    for (const Case& c : cases) {
        const Vec2 at = NiloDecorationManager::BezierCurve({0, 0}, {2, 2}, {4, 0}, c.t);
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.t;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.t;
    }
}

TEST_F(DecorationWalkTest, ABentLegFollowsItsCurveFacingTheWaySheGoes) {
    Walk(R"({"name": "a", "position": [0, 0], "neighbours": ["b"], "control": [1.5, 2]},
            {"name": "b", "position": [3, 0], "neighbours": ["a"]})",
         "a");
    Record(0.1);
    const Sample* start = ArrivalAt(Point("a"));  // put on her start
    ASSERT_TRUE(start);
    const double placed = start->time;
    Record(6);
    const Sample* there = ArrivalAt(Point("b"));
    ASSERT_TRUE(there) << "never reached b";
    float highest = 0;
    for (const Sample& s : samples)
        if (s.time >= placed && s.time < there->time) {
            highest = std::max(highest, s.at.y);
            // b lies to the right all the way: she faces right (the figure mirrored).
            if (s.at.x > Point("a").x + 0.2f) EXPECT_LT(s.facing, 0) << s.time;
        }
    EXPECT_GT(highest, 0.5f) << "the leg ran straight";
}

TEST_F(DecorationWalkTest, SheIdlesAtAWaypointThenTurnsBackOutOfADeadEnd) {
    Walk(R"({"name": "a", "position": [0, 0], "neighbours": ["b"]},
            {"name": "b", "position": [2, 0], "neighbours": ["a"]})",
         "a");
    Record(40);
    const Sample* atB = ArrivalAt(Point("b"));
    ASSERT_TRUE(atB);
    // At least a second's pause where she arrived.
    for (const Sample& s : samples)
        if (s.time > atB->time && s.time < atB->time + NiloDecorationManager::kShortestIdle - 0.05)
            EXPECT_LT((s.at - Point("b")).magnitude(), NiloDecorationManager::kArrival) << s.time;
    // b leads nowhere but back: she walks back to a, facing left on the way.
    const Sample* back = ArrivalAt(Point("a"), atB->time + 1);
    ASSERT_TRUE(back) << "she stayed in the dead end";
    const auto turned = std::ranges::find_if(
        samples, [&](const Sample& s) { return s.time > atB->time && s.at.x < Point("b").x - 0.2f; });
    ASSERT_NE(turned, samples.end());
    EXPECT_GT(turned->facing, 0);
}

TEST_F(DecorationWalkTest, AWaypointOffTheGroundsDepthIsStillReached) {
    Walk(R"({"name": "a", "position": [0, 0], "neighbours": ["b"]},
            {"name": "b", "position": [1.5, 1], "neighbours": []})",
         "a");
    root->Find("Waypoints/b")->transform.localPosition.z = 4;
    Record(8);
    ASSERT_TRUE(ArrivalAt(Point("b")));
    EXPECT_FLOAT_EQ(walker->gameObject()->transform.position().z, 0);
    // Arrived, and there she stays (b has no way on).
    Record(12);
    EXPECT_LT((samples.back().at - Point("b")).magnitude(), NiloDecorationManager::kArrival);
    EXPECT_EQ(walker->currentWaypoint.get(), root->Find("Waypoints/b")->GetComponent<Nilo::Waypoint>());
}

TEST_F(DecorationWalkTest, WithoutAPlaceSheStaysWhereSheIsAndSaysWhy) {
    Nilo();
    Record(3);
    EXPECT_TRUE(log.Contains("no scene root"));
    EXPECT_FLOAT_EQ(samples.back().at.x, 20);
    EXPECT_FLOAT_EQ(samples.back().at.y, 20);
}

TEST_F(DecorationWalkTest, ANeighbourThatIsNoWaypointIsLeftOutAndTheWalkGoesOn) {
    Walk(R"({"name": "a", "position": [0, 0], "neighbours": ["nowhere", "b"]},
            {"name": "b", "position": [1, 0], "neighbours": []})",
         "a");
    EXPECT_TRUE(log.Contains("names no waypoint nowhere"));
    Record(15);
    EXPECT_TRUE(ArrivalAt(Point("b")));
}

}  // namespace
