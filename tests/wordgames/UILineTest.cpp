/*
 * Checks the mesh UILine builds from a list of points, and the samples it takes when the spline is
 * on. MakeLine hangs a fresh line under a canvas with fixed thickness and roundness, and the
 * expected triangle counts and bounds follow from those two values. The parameterised test feeds
 * point lists through SetPoints and then reads linePoints, indices and vertices. The last test
 * sets the spline fields before SetPoints, since the points are worked out from the settings in
 * force at that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "wordgames/wordconnect/UILine.h"

namespace {

using engine::Vec2;
using WordConnect::UILine;

class UILineTest : public testing_support::EngineTest {
protected:
    UILine& MakeLine() {
        auto* canvas = engine::RectTransform::Create("Canvas", nullptr);
        canvas->gameObject()->AddComponent<engine::Canvas>();
        auto* rect = engine::RectTransform::Create("Line", canvas->gameObject());
        auto* line = rect->gameObject()->AddComponent<UILine>();
        // The table below depends on these two values: thickness 10 sets the bounds -10 to 110
        // around points that lie in 0 to 100, and roundness 4 gives the 8 triangles of a joint.
        line->thickness = 10;
        line->lineRoundness = 4;
        return *line;
    }
};

struct LineCase {
    const char* name;
    std::vector<Vec2> points;
    std::size_t kept;       // points after dropping repeats
    std::size_t triangles;  // quads, joint fills and caps
};

class UILineShapeTest : public UILineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(UILineShapeTest, SegmentsJointsAndCapsOfTheKeptPoints) {
    const LineCase& c = GetParam();
    UILine& line = MakeLine();
    line.SetPoints(c.points);
    EXPECT_EQ(line.linePoints.size(), c.kept);
    // Three indices make a triangle: ABend has 2 segments, 1 joint and 2 caps, so 4 + 8 + 8 = 20
    // triangles and 60 indices.
    EXPECT_EQ(line.indices().size(), c.triangles * 3);
    // The band reaches the thickness to each side and the caps the thickness beyond both ends.
    for (const auto& vertex : line.vertices()) {
        EXPECT_GE(vertex.position.x, -10.01f);
        EXPECT_LE(vertex.position.x, 110.01f);
        EXPECT_GE(vertex.position.y, -10.01f);
        EXPECT_LE(vertex.position.y, 110.01f);
    }
}

// Two triangles per segment, a joint disc of 8 triangles (twice the roundness) and two caps of 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, UILineShapeTest,
    ::testing::Values(LineCase{"Nothing", {}, 0, 0}, LineCase{"OnePoint", {{5, 5}}, 1, 0},
                      LineCase{"RepeatsDropped", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, 2, 2 + 8},
                      LineCase{"ABend", {{0, 0}, {100, 0}, {100, 100}}, 3, 4 + 8 + 8},
                      LineCase{"BackToAPoint", {{0, 0}, {100, 0}, {0, 0}}, 3, 4 + 8 + 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILineTest, TheSplinePassesThroughThePointsInEvenSamples) {
    UILine& line = MakeLine();
    line.cubicSpline = true;
    line.cubicSplinePoints = 25;
    line.SetPoints({{0, 0}, {50, 50}, {100, 0}});
    ASSERT_EQ(line.linePoints.size(), 25u);
    EXPECT_NEAR(line.linePoints.front().x, 0, 1e-3f);
    EXPECT_NEAR(line.linePoints.back().x, 100, 1e-3f);
    // With 25 samples the indices run from 0 to 24, so index 12 is half-way. Both chords of this
    // path have the same length, which puts the middle point exactly there.
    EXPECT_NEAR(line.linePoints[12].x, 50, 1e-3f) << "the middle point sits half-way along the chords";
    EXPECT_NEAR(line.linePoints[12].y, 50, 1e-3f);
    for (std::size_t i = 1; i < 12; ++i) EXPECT_GT(line.linePoints[i].y, line.linePoints[i - 1].y) << i;

    // Never fewer samples than points; two points stay a straight line.
    line.cubicSplinePoints = 2;
    line.SetPoints({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
    EXPECT_EQ(line.linePoints.size(), 4u);
    line.SetPoints({{0, 0}, {30, 10}});
    EXPECT_EQ(line.linePoints.size(), 2u);
}

}  // namespace
