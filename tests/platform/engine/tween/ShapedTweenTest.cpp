/*
 * Tests tweens whose route is more than a straight blend: paths, punches, shakes, jumps and
 * rotations. The fixture supplies one box, and each test starts a tween on its transform, steps
 * frames and inspects where it is on the way and where it settles. Positions on the way are
 * compared with a tolerance, while final ones are mostly compared exactly, since such tweens must
 * land on their end or start value without drift. Track collects a position per frame for tests
 * that judge the motion as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/TweenManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr double kQuarter = 0.25;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ShapedTweenTest : public testing_support::EngineTest {
protected:
    GameObject* box = GameObject::Create("Box");
    Transform& t = box->transform;

    // The local positions seen at the end of each frame until the tweens are done.
    std::vector<Vec3> Track(int frames, double seconds = 1.0 / 60) {
        // Runs exactly the given number of frames even if the tween ends sooner. Callers pass a
        // few more than the duration needs, such as 70 frames (about 1.17 s) for a 1 s tween, so
        // that back() is the settled position.
        std::vector<Vec3> seen;
        for (int i = 0; i < frames; ++i) {
            Step(seconds);
            seen.push_back(t.localPosition);
        }
        return seen;
    }
};

TEST_F(ShapedTweenTest, LinearPathKeepsAnEvenPaceAndEndsOnTheLastWaypoint) {
    t.localPosition = {0, 0, 0};
    // Legs of 3 and 1: a quarter of the time is three quarters of the first leg.
    DOLocalPath(t, {{3, 0, 0}, {3, 1, 0}}, 1).SetEase(Ease::Linear);
    // The current position is the path's start and is not listed. The whole path is 4 units long,
    // so 0.25 s covers 1 unit and 0.75 s reaches the corner at 3.
    Step(kQuarter);
    ExpectNear(t.localPosition, {1, 0, 0});
    StepFrames(2, kQuarter);
    ExpectNear(t.localPosition, {3, 0, 0});
    Step(kQuarter);
    EXPECT_EQ(t.localPosition, (Vec3{3, 1, 0}));
}

TEST_F(ShapedTweenTest, CatmullRomPathPassesThroughItsWaypointsAndAClosedOneComesHome) {
    t.localPosition = {1, 1, 0};
    const std::vector<Vec3> points{{3, 1, 0}, {3, 3, 0}, {1, 3, 0}};
    DOLocalPath(t, points, 2, PathType::CatmullRom).SetEase(Ease::Linear);
    auto seen = Track(130);
    EXPECT_EQ(seen.back(), points.back());
    // The path is a little over 6 units long and takes 120 frames, so samples lie about 0.05 apart
    // and one must fall within 0.06 of each waypoint.
    for (const Vec3& p : points) {
        float nearest = 1e9f;
        for (const Vec3& s : seen) nearest = std::min(nearest, Vec3::Distance(s, p));
        EXPECT_LT(nearest, 0.06f) << "the curve passes through every waypoint";
    }

    t.localPosition = {0, 0, 0};
    int completes = 0;
    // The final true closes the path by adding a leg from the last waypoint back to the start.
    DOLocalPath(t, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 1, PathType::CatmullRom, true).OnComplete([&] {
        ++completes;
    });
    seen = Track(30);
    EXPECT_GT(std::max_element(seen.begin(), seen.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; })->x, 1.9f);
    StepSeconds(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.localPosition, (Vec3{0, 0, 0})) << "a closed path ends where it began";
}

TEST_F(ShapedTweenTest, RelativeWorldPathWithIncrementalLoops) {
    t.SetPosition({5, 5, 0});
    // Relative waypoints are offsets from the start, and each incremental loop begins where the
    // last ended: (5, 5) to (6, 6) to (7, 7).
    DOPath(t, {{1, 0, 0}, {1, 1, 0}}, 0.5f).SetRelative().SetLoops(2, LoopType::Incremental);
    StepSeconds(1.5);
    ExpectNear(t.position(), {7, 7, 0});
}

TEST_F(ShapedTweenTest, PunchSwingsBothWaysAndSettlesAtTheStart) {
    t.localPosition = {2, 2, 0};
    DOPunchPosition(t, Vec3{1, 0, 0}, 1, 5, 0.5f);
    auto seen = Track(70);
    float most = -1e9f, least = 1e9f;
    for (const Vec3& s : seen) {
        most = std::max(most, s.x);
        least = std::min(least, s.x);
        EXPECT_FLOAT_EQ(s.y, 2);
    }
    // Full strength would reach 2 + 1 = 3, and the swing back may go no lower than 2 - 1 × 0.5 =
    // 1.5.
    EXPECT_GT(most, 2.8f);
    EXPECT_LT(least, 1.85f) << "swings past the start";
    EXPECT_GT(least, 1.5f) << "but only half as far, with elasticity 0.5";
    EXPECT_EQ(seen.back(), (Vec3{2, 2, 0}));

    // Both run together, as they touch different properties, and have to restore scale and angle
    // exactly.
    DOPunchScale(t, Vec3{0.5f, 0.5f, 0}, 0.5f);
    DOPunchRotation(t, 30, 0.5f);
    StepSeconds(1);
    EXPECT_EQ(t.localScale, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(t.localEulerZ, 0);
}

TEST_F(ShapedTweenTest, ShakeStaysWithinItsStrengthEndsAtTheStartAndRepeatsWithTheSeed) {
    auto shake = [&] {
        t.localPosition = {0, 0, 0};
        // Seeded anew before each shake is created, because the random numbers come from the
        // manager; otherwise the second run would continue the first one's series.
        TweenManager::Current().SeedRandom(42);
        DOShakePosition(t, 1, Vec3{2, 0.5f, 0}, 20, 90, false);
        return Track(70);
    };
    auto first = shake();
    float furthest = 0;
    for (const Vec3& s : first) {
        // Strength is a limit per axis, with a sliver of slack for rounding. A strength of 0
        // leaves z untouched.
        EXPECT_LE(std::fabs(s.x), 2.0001f);
        EXPECT_LE(std::fabs(s.y), 0.5001f);
        EXPECT_FLOAT_EQ(s.z, 0);
        furthest = std::max(furthest, std::fabs(s.x));
    }
    // Without this a shake that never moved would pass every limit above.
    EXPECT_GT(furthest, 0.5f) << "it does shake";
    EXPECT_EQ(first.back(), (Vec3{0, 0, 0}));
    EXPECT_EQ(shake(), first) << "the same seed, the same shake";

    DOShakeRotation(t, 0.5f, 45);
    float turned = 0;
    // Stepped by hand because Track records positions, not angles.
    for (int i = 0; i < 40; ++i) {
        Step();
        turned = std::max(turned, std::fabs(t.localEulerZ));
    }
    EXPECT_GT(turned, 5);
    EXPECT_LE(turned, 45.001f);
    EXPECT_FLOAT_EQ(t.localEulerZ, 0);
}

TEST_F(ShapedTweenTest, JumpHopsToItsTarget) {
    t.localPosition = {0, 0, 0};
    // Height 2, two hops, 1 s: each hop takes 0.5 s, so its top comes at 0.25 s, while x moves
    // evenly at 4 units a second.
    DOLocalJump(t, Vec3{4, 0, 0}, 2, 2, 1);
    Step(kQuarter);
    ExpectNear(t.localPosition, {1, 2, 0});  // top of the first hop
    Step(kQuarter);
    ExpectNear(t.localPosition, {2, 0, 0});  // down between the hops
    StepFrames(2, kQuarter);
    EXPECT_EQ(t.localPosition, (Vec3{4, 0, 0}));
}

// The tween turns from one angle to the other in 1 s; mid is the angle after half of that and end
// the final one. Angles are not wrapped, so 370 and 10 are different results.
struct RotateCase {
    float from, to;
    RotateMode mode;
    float mid, end;
};

// The fixture is an ordinary one, so the parameter comes in through WithParamInterface instead of
// TestWithParam.
class RotateModes : public ShapedTweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, TurnTheWayTheModeSays) {
    const RotateCase& c = GetParam();
    t.localEulerZ = c.from;
    DOLocalRotate(t, c.to, 1, c.mode).SetEase(Ease::Linear);
    StepFrames(2, kQuarter);
    EXPECT_NEAR(t.localEulerZ, c.mid, 1e-3f);
    StepFrames(2, kQuarter);
    EXPECT_NEAR(t.localEulerZ, c.end, 1e-3f);
}

// Fast takes the shorter turn: 350 to 10 is -340, or +20, hence 360 and then 370. For 0 to 720
// that leaves no turn at all, while FastBeyond360 makes both. LocalAxisAdd treats the target as an
// amount to add: 30 + 90 = 120.
INSTANTIATE_TEST_SUITE_P(Modes, RotateModes,
                         ::testing::Values(RotateCase{350, 10, RotateMode::Fast, 360,
                                                      370},  // the short way, through 0
                                           RotateCase{10, 350, RotateMode::Fast, 0, -10},
                                           RotateCase{0, 720, RotateMode::FastBeyond360, 360, 720},
                                           RotateCase{0, 720, RotateMode::Fast, 0, 0},
                                           RotateCase{30, 90, RotateMode::LocalAxisAdd, 75, 120}));

TEST_F(ShapedTweenTest, WorldRotationOfAChildAllowsForItsParent) {
    GameObject* child = GameObject::Create("Child", box);
    // The parent's 40 degrees count towards the child's world angle, so a world angle of 100 needs
    // a local one of 60.
    t.localEulerZ = 40;
    DORotate(child->transform, 100, 0.5f);
    StepSeconds(1);
    EXPECT_NEAR(child->transform.eulerZ(), 100, 1e-3f);
    EXPECT_NEAR(child->transform.localEulerZ, 60, 1e-3f);
}

}  // namespace
