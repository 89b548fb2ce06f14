/*
 * Checks where UI rects land on a 1280x720 screen. A table of layouts is run under two canvas
 * scales. Further tests set edge offsets and map screen points, resize a parent, and move rects
 * between parents. The tests build a canvas through the fixture, change a rect, then compare its
 * world rect, corners or centre with numbers worked out by hand. Changes to a rect or its parent
 * are read back at once, while a change of screen size is read after a step.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Input.h"

using namespace engine;

namespace {

class RectTransformTest : public ui_test::UiFixture {};

struct AnchorCase {
    // Becomes the object's name and the label of its failure messages.
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedScreenRect;  // at scale 1 on 1280x720
};

// Screen rects of each case at canvas scale 1; under a scaler the same layout in reference units.
const AnchorCase kCases[] = {
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"upper-right corner, pivot at top right",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {200, 100},
     {1070, 610, 200, 100}},
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 100}, {620, 270, 100, 100}},
    {"top stretch bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectsUnderBothScalerSettings) {
    auto* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // Constant pixel size, then a 640x360 reference matched on width: scale 2, root rect 640x360.
    for (float scale : {1.0f, 2.0f}) {
        if (scale == 2.0f) {
            scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler->SetReferenceResolution({640, 360});
            scaler->SetMatchWidthOrHeight(0);
        }
        auto* root = RectTransform::Of(canvas->gameObject());
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4f);
        // The root's own rect is measured from its centre, so its corner is negative: (-640, -360)
        // at scale 1 and (-320, -180) at scale 2.
        ExpectRect(root->rect(), {-640 / scale, -360 / scale, 1280 / scale, 720 / scale}, "root canvas");
        for (const auto& c : kCases) {
            auto* rt = RectTransform::Create(c.name, canvas->gameObject());
            rt->SetAnchors(c.anchorMin, c.anchorMax);
            rt->SetPivot(c.pivot);
            // Reference units: margins and sizes given in screen pixels at scale 1 stay in proportion.
            rt->SetSizeDelta(c.sizeDelta / scale);
            rt->SetAnchoredPosition(c.anchoredPosition / scale);
            // World rects are in screen pixels, so the expected rect is the same at both scales.
            // At scale 2 the upper-right case has a size of 100x50 units, which covers 200x100
            // pixels again.
            ExpectRect(rt->WorldRect(), c.expectedScreenRect,
                       std::string(c.name) + " at scale " + std::to_string(scale));
            // The object's transform follows, so world positions agree with the rect.
            Vec2 pivotWorld = rt->transform().position().xy();
            Rect r = c.expectedScreenRect;
            // The object's position is its pivot, not its corner: the upper-right case gives 1070
            // + 200 * 1 = 1270.
            EXPECT_NEAR(pivotWorld.x, r.x + r.width * c.pivot.x, 0.01f) << c.name;
            EXPECT_NEAR(pivotWorld.y, r.y + r.height * c.pivot.y, 0.01f) << c.name;
            // The canvas is shared by the whole loop, so the rect goes before the next case is
            // built.
            DestroyImmediate(rt->gameObject());
        }
    }
}

TEST_F(RectTransformTest, OffsetsKeepTheOppositeEdgeAndScreenPointsMapBothWays) {
    auto* canvas = MakeCanvas("Canvas");
    auto* rt = RectTransform::Create("Panel", canvas->gameObject());
    rt->Stretch();
    // On a stretched rect the offsets are distances from the parent's lower-left and upper-right
    // corners. The right edge is 1280 - 30 = 1250 and the top 720 - 40 = 680, which leaves
    // 1240x660.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->WorldRect(), {10, 20, 1240, 660}, "offsets");
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vec2(-30, -40));

    auto corners = rt->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, diagonally opposite.
    EXPECT_EQ(corners[0], Vec2(10, 20));
    EXPECT_EQ(corners[2], Vec2(1250, 680));
    Vec2 local;
    // The panel's middle is ((10 + 1250) / 2, (20 + 680) / 2) = (630, 350), which is zero in local
    // coordinates.
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({630, 350}, local));
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
    EXPECT_TRUE(rt->ContainsScreenPoint({11, 21}));
    EXPECT_FALSE(rt->ContainsScreenPoint({5, 21}));
    // A camera's map from screen to world is honoured.
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({0, 0}, local, [](Vec2 p) { return p + Vec2(630, 350); }));
    // The map turns screen (0, 0) into (630, 350), the panel's middle. Without it the local x
    // would be -630.
    EXPECT_NEAR(local.x, 0, 0.01f);
}

TEST_F(RectTransformTest, ChildrenFollowAParentResizeAndHearTheirOwnSizeChange) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = MakeRect("Panel", canvas->gameObject(), {0, 0}, {400, 200});
    auto* fill = RectTransform::Create("Fill", panel->gameObject());
    fill->Stretch();
    auto* corner = RectTransform::Create("Corner", panel->gameObject());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({10, 10});
    // Counting starts after the setup above, so the size changes made there are not included.
    int fillChanges = 0, cornerChanges = 0;
    auto a = fill->sizeChanged().Subscribe([&] { ++fillChanges; });
    auto b = corner->sizeChanged().Subscribe([&] { ++cornerChanges; });

    panel->SetSizeDelta({600, 300});
    EXPECT_EQ(fill->rect().size(), Vec2(600, 300));
    // The panel's centre stays at (640, 360), and its upper-right corner is half of 600x300 away
    // from it.
    EXPECT_EQ(corner->WorldCenter(), Vec2(640 + 300, 360 + 150));
    EXPECT_EQ(fillChanges, 1);
    EXPECT_EQ(cornerChanges, 0) << "a fixed-size child only moves";

    // A screen resize reaches every rect at the next layout pass.
    Screen::Set(1000, 500);
    Step();
    // The panel is anchored to the middle of the canvas, so its stretched child is now centred on
    // half of 1000x500.
    EXPECT_EQ(fill->WorldCenter(), Vec2(500 + 0, 250));
    // The screen size is set through a static call and is not tied to this canvas, so the size the
    // expected numbers rest on is put back.
    Screen::Set(1280, 720);
}

TEST_F(RectTransformTest, AMoveToAnotherParentPlacesTheRectThereAtOnce) {
    auto* canvas = MakeCanvas("Canvas");
    auto* left = MakeRect("Left", canvas->gameObject(), {-300, 0}, {200, 200});
    auto* right = MakeRect("Right", canvas->gameObject(), {300, 0}, {400, 100});
    auto* badge = RectTransform::Create("Badge", left->gameObject());
    badge->SetAnchors({1, 1}, {1, 1});  // the top-right corner of whatever holds it
    badge->SetSizeDelta({20, 20});
    EXPECT_EQ(badge->WorldCenter(), Vec2(640 - 300 + 100, 360 + 100));

    badge->gameObject()->SetParent(right->gameObject());  // no step, no refresh
    // Right is centred on (940, 360) and reaches 200 by 50 from there, so the badge goes to (1140,
    // 410). Keeping its place would have left it at (440, 460).
    EXPECT_EQ(badge->WorldCenter(), Vec2(640 + 300 + 200, 360 + 50))
        << "placed by its anchors, not kept in place";
    badge->SetParent(left->gameObject());
    EXPECT_EQ(badge->WorldCenter(), Vec2(640 - 300 + 100, 360 + 100));

    auto* stretched = RectTransform::Create("Stretched", canvas->gameObject());
    stretched->Stretch();
    stretched->gameObject()->SetParent(right->gameObject(), false);
    // The size comes from the anchors, so the canvas's 1280x720 gives way to the 400x100 of its
    // new parent.
    EXPECT_EQ(stretched->rect().size(), Vec2(400, 100)) << "a stretched rect takes its new parent's size";
}

}  // namespace
