/*
 * Checks a LineRenderer's drawn shape by sampling pixels on and beside its segments, and its
 * bounds by reading them directly. With the test camera one world unit is 72 pixels and y goes up
 * from the middle of the screen at (640, 360).
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using picture_test::Near;

namespace {

using LineRendererTest = testing_support::EngineTest;

TEST_F(LineRendererTest, DrawsEachSegmentAtItsWidth) {
    picture_test::MakeCamera(Color::black());
    auto* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    // A right-angled bend: the samples at 144 pixels lie two units along each arm. Half the width
    // is 18 pixels, so 15 off the centre line is inside and 22 is outside.
    line->positions = {{-4, 0, 0}, {0, 0, 0}, {0, 3, 0}};
    line->width = 0.5f;  // 36 px
    line->color = Color::green();
    Step();
    Bitmap frame = host().RenderFrame();
    EXPECT_TRUE(Near(frame.GetPixel(640 - 144, 360), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 144, 360 + 15), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 144, 360 + 22), Color::black()));
    EXPECT_TRUE(Near(frame.GetPixel(640, 360 + 144), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(640 + 22, 360 + 144), Color::black()));
    // The elbow is filled by the mitre.
    EXPECT_TRUE(Near(frame.GetPixel(640 + 15, 360 - 15), Color::green()));
}

TEST_F(LineRendererTest, LocalPositionsFollowTheObject) {
    auto* go = GameObject::Create("Rope");
    go->transform.localPosition = {5, 5, 0};
    auto* line = go->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    // Setting index 1 leaves two points, the first at the object's own origin. In world space they
    // are x 5 and 7, and the bounds reach half the unset width, 0.05, beyond each.
    line->SetPosition(1, {2, 0, 0});
    EXPECT_EQ(line->positionCount(), 2);
    Rect b = line->bounds();
    EXPECT_NEAR(b.xMin(), 5 - 0.05f, 1e-4);
    EXPECT_NEAR(b.xMax(), 7 + 0.05f, 1e-4);
}

}  // namespace
