/*
 * Checks the pure functions that turn progress or time into a value: named easings through
 * EaseValue, and keyed curves through AnimationCurve::Evaluate. A parameterised suite compares
 * easings with their formulas at single points, and plain tests then cover both ends, the optional
 * shape parameter and the curve's tangents. No engine fixture or frame stepping is involved, so
 * the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheClosedForm) {
    const EaseCase& c = GetParam();
    // No third argument is passed, so the rows pin the default overshoot, amplitude and flash
    // count too.
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// An InOut row follows from its In row: the first half is the In shape at double speed and half
// height, so InOutQuad at 0.25 is 0.5² / 2 = 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875.
// InBounce is OutBounce turned round: 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Families, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
                      EaseCase{Ease::OutSine, 0.5f, std::sqrt(0.5f)},
                      EaseCase{Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.75f, 1 - 0.015625f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
                      EaseCase{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
                      EaseCase{Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
                      // Back dips below 0 (In) or above 1 (Out) on the way.
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::InElastic, 0.5f, -0.015625f},
                      EaseCase{Ease::OutElastic, 0.5f, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f, 0.5f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}, EaseCase{Ease::Flash, 0.5f, 0.5f},
                      EaseCase{Ease::InFlash, 0.5f, 0.25f}, EaseCase{Ease::OutFlash, 0.5f, 0.75f},
                      EaseCase{Ease::InOutFlash, 0.25f, 0.125f}));

TEST(EaseEnds, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Casting integers covers the whole enum only while its values have no gaps and InOutFlash
    // stays last; an ease added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        Ease ease = static_cast<Ease>(i);
        // The ends have to be exact. The bare InExpo formula 2^(10(t - 1)) gives about 0.001 at 0,
        // which would fail here and show as a small jump when a tween starts.
        EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << "ease " << i;
        EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1) << "ease " << i;
        EXPECT_FLOAT_EQ(EaseValue(ease, -0.5f), 0) << "progress below 0 is clamped, ease " << i;
        EXPECT_FLOAT_EQ(EaseValue(ease, 1.5f), 1) << "progress above 1 is clamped, ease " << i;
    }
}

TEST(EaseParameters, ChangeOvershootAmplitudeAndFlashCount) {
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), 0.875f, 1e-5f) << "no overshoot is a cubic";
    // With overshoot s, OutBack at 0.5 is 0.875 + s / 8, so 3 gives 1.25 against about 1.088 by
    // default.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.5f, 3), EaseValue(Ease::OutBack, 0.5f));
    // Scans the whole curve in steps of 0.001 for its highest value, so the test need not know
    // where the peak lies.
    auto peak = [](float amplitude) {
        float top = 0;
        for (int i = 0; i <= 1000; ++i)
            top = std::max(top, EaseValue(Ease::OutElastic, i / 1000.0f, amplitude));
        return top;
    };
    EXPECT_GT(peak(2), peak(1) + 0.1f) << "a larger amplitude swings further past the end";
    // An even number of flashes ends where it began; the middle of two flashes is the far end.
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 1, 2), 0);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 0.5f, 2), 1);
    // An odd count finishes on an outward flash, so it ends at 1.
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 1, 3), 1);
    // At 0.75 the second of two flashes is half done. The out shape has covered 0.75 of the way
    // back by then, which leaves 0.25.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutFlash, 0.75f, 2), 0.25f);
}

TEST(AnimationCurveTest, HermiteWithGivenTangentsAndClampedEnds) {
    // A key is time, value, incoming slope, outgoing slope. With both slopes 0 the curve is 3t² -
    // 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    AnimationCurve flat{{0, 0, 0, 0}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f) << "smoothstep with flat tangents";
    EXPECT_FLOAT_EQ(flat.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(flat.Evaluate(2), 1);

    AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(line.length(), 2);

    // Steep tangents overshoot between the keys.
    AnimationCurve steep{{0, 0, 0, 3}, {1, 1, 3, 0}};
    // The slopes of 3 lift the curve to about 0.39 here; flat ones would give 0.104.
    EXPECT_GT(steep.Evaluate(0.2f), 0.2f);
}

TEST(AnimationCurveTest, KeysWithoutTangentsPassSmoothlyThroughEveryKey) {
    AnimationCurve curve{{0, 0}, {1, 2}, {2, 0}};
    curve.AddKey({0.5f, 1.5f});  // goes in time order
    // Asserted, not expected, because the next line indexes the keys.
    ASSERT_EQ(curve.keys().size(), 4u);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 0.5f);
    for (const Keyframe& k : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(k.time), k.value);
    // Smooth at the key: the same slope from both sides.
    const float h = 1e-3f;
    // One-sided slopes differ slightly even on a smooth curve, since each is taken over a step of
    // h; the 0.05 tolerance allows for that bend.
    float left = (curve.Evaluate(1) - curve.Evaluate(1 - h)) / h;
    float right = (curve.Evaluate(1 + h) - curve.Evaluate(1)) / h;
    EXPECT_NEAR(left, right, 0.05f);

    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0) << "an empty curve is 0";
    EXPECT_FLOAT_EQ((AnimationCurve{{0.5f, 7}}.Evaluate(0)), 7) << "one key is a constant";
}

}  // namespace
