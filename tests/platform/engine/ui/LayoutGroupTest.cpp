/*
 * Builds small panels under a canvas, adds a layout group and compares the children's places with
 * sums worked out by hand. Changing a setting or the tree does not move children there and then:
 * the layout runs in the next step, or at once through LayoutRebuilder. The screen centre is (640,
 * 360) and y grows upwards, so a panel of 400x200 covers x 440 to 840 and y 260 to 460, and
 * columns count down from 460. Tests that loop over cases destroy their panel at the end of each
 * round, so that the next one starts fresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class LayoutGroupTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");

    // A 400x200 panel centred on the screen (its top-left at 440, 460) with `n` children.
    RectTransform* Panel(int n, Vec2 childSize = {50, 40}) {
        auto* panel = MakeRect("Panel", canvas->gameObject(), {0, 0}, {400, 200});
        // The names Item0, Item1 and so on follow the child index; a later test finds children by
        // them after their order has changed.
        for (int i = 0; i < n; ++i) MakeRect("Item" + std::to_string(i), panel->gameObject(), {}, childSize);
        return panel;
    }
    // Screen rect of child i.
    static Rect Child(RectTransform* panel, int i) {
        // World coordinates, so the result includes where the panel itself lies, unlike the
        // anchored positions some tests read.
        return RectTransform::Of(panel->gameObject()->GetChild(i))->WorldRect();
    }
};

TEST_F(LayoutGroupTest, HorizontalRowHonoursPaddingSpacingAndAlignment) {
    struct Case {
        TextAnchor alignment;
        float spacing;
        float firstX, firstY;  // screen position of the first child's lower-left corner
    };
    // Three 50x40 children, padding 10 left, 20 right, 5 top, 15 bottom. Content width 150 + 2 spacing.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10, 440 + 10, 460 - 5 - 40},
        {TextAnchor::MiddleCenter, 10, 440 + 10 + (400 - 30 - 170) * 0.5f, 260 + 15 + (200 - 20 - 40) * 0.5f},
        {TextAnchor::LowerRight, -20, 440 + 400 - 20 - 110, 260 + 15},  // overlapping children
    };
    // Middle centre: the row is 150 + 2 * 10 = 170 wide, which leaves 400 - 30 - 170 = 200, half
    // of it on the left: x = 440 + 10 + 100 = 550. Lower right with spacing -20: the row is 150 -
    // 40 = 110 wide and ends at 820, so it starts at 710.
    for (const Case& c : cases) {
        auto* panel = Panel(3);
        auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding({10, 20, 5, 15});
        group->SetSpacing(c.spacing);
        group->SetChildAlignment(c.alignment);
        // Control and expansion are switched off on both axes, so the children keep 50x40 and any
        // free room shows up as an offset, which is what alignment decides.
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        Step();  // layout runs in the frame's layout phase
        Rect first = Child(panel, 0);
        EXPECT_NEAR(first.x, c.firstX, 0.01f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(first.y, c.firstY, 0.01f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(Child(panel, 1).x - first.x, 50 + c.spacing, 0.01f);
        EXPECT_EQ(first.size(), Vec2(50, 40)) << "sizes stay when the group does not control them";
        DestroyImmediate(panel->gameObject());
    }
}

TEST_F(LayoutGroupTest, VerticalColumnSharesSpaceByPreferenceAndFlexibility) {
    auto* panel = Panel(3);
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 10, 10});
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto element = [&](int i) { return panel->gameObject()->GetChild(i)->AddComponent<LayoutElement>(); };
    element(0)->SetPreferredHeight(30);
    element(1)->SetPreferredHeight(20);
    // Its full height is then 20 + 125 = 145, and its lower edge lies at 270, just above the
    // bottom padding.
    element(1)->SetFlexibleHeight(1);  // takes what is left: 200 - 20 - 5 - 30 - 20 = 125 more
    // Left out of the sums altogether: it takes no height and adds no second gap of 5.
    element(2)->SetIgnoreLayout(true);
    Step();
    EXPECT_EQ(Child(panel, 0), Rect(450, 460 - 10 - 30, 380, 30)) << "width forced to the padded panel";
    EXPECT_EQ(Child(panel, 1), Rect(450, 460 - 10 - 30 - 5 - 145, 380, 145));
    EXPECT_EQ(Child(panel, 2).size(), Vec2(50, 40)) << "an ignored child is left alone";

    // A new child joins the column at the next layout pass.
    auto* late = MakeRect("Late", panel->gameObject(), {}, {10, 10});
    late->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(10);
    Step();
    // The newcomer needs its own 10 and one more gap of 5. The flexible child gives up both and
    // shrinks from 145 to 130, while the fixed one above it keeps its 30.
    EXPECT_NEAR(Child(panel, 1).height, 145 - 15, 0.01f);
}

TEST_F(LayoutGroupTest, AColumnClosesUpWhenAChildGoesAwayAndOpensWhenOneComes) {
    // Plain rects with no graphic: nothing but the change in the tree can tell the group.
    struct Case {
        const char* what;
        std::function<void(GameObject* panel)> act;
        std::vector<const char*> order;  // the active children, top to bottom
    };
    // Each action gets a panel that has already been laid out with three children, so the indexes
    // 0 and 1 mean Item0 and Item1. The child moved out stays behind under the canvas, but later
    // cases look only below their own panel.
    const Case cases[] = {
        {"a child turned off", [](GameObject* p) { p->GetChild(1)->SetActive(false); }, {"Item0", "Item2"}},
        {"a child turned off and on again",
         [](GameObject* p) {
             // Both changes fall within one frame; the column must end up as if nothing had
             // happened.
             p->GetChild(1)->SetActive(false);
             p->GetChild(1)->SetActive(true);
         },
         {"Item0", "Item1", "Item2"}},
        {"a child destroyed", [](GameObject* p) { Destroy(p->GetChild(0)); }, {"Item1", "Item2"}},
        {"a child moved out",
         [](GameObject* p) { p->GetChild(0)->SetParent(p->parent()); },
         {"Item1", "Item2"}},
        {"a child reordered",
         [](GameObject* p) { p->GetChild(0)->SetAsLastSibling(); },
         {"Item1", "Item2", "Item0"}},
        {"a child moved in",
         [this](GameObject* p) {
             // Created elsewhere on the canvas first and then moved in, so its old position at
             // (300, 300) has to be replaced by a place in the column.
             MakeRect("Guest", canvas->gameObject(), {300, 300}, {50, 40})->gameObject()->SetParent(p);
         },
         {"Item0", "Item1", "Item2", "Guest"}},
    };
    for (const Case& c : cases) {
        auto* panel = Panel(3);
        auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(false);
        // Lays out the full column before the change; without this step the first layout would
        // already see the changed tree and prove nothing about updates.
        Step();
        c.act(panel->gameObject());
        StepFrames(2);  // a destroyed child goes at the end of the first frame
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            auto* child = RectTransform::Of(panel->gameObject()->Find(c.order[i]));
            ASSERT_NE(child, nullptr) << c.what;
            // A child's top edge is 40 + 10 = 50 below that of the child before it: 460, 410, 360
            // and, for the guest, 310. A gap left by a missing child would put those after it 50
            // too low.
            EXPECT_NEAR(child->WorldRect().yMax(), 460 - 50.0f * static_cast<float>(i), 0.01f)
                << c.what << ": " << c.order[i];
        }
        DestroyImmediate(panel->gameObject());
    }
}

TEST_F(LayoutGroupTest, GridFillsRowsOfAFixedColumnCount) {
    auto* panel = Panel(5);
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({60, 30});
    // Negative spacing makes the rows overlap: they repeat every 30 - 5 = 25, the columns every 60
    // + 10 = 70.
    grid->SetSpacing({10, -5});
    grid->SetPadding({4, 0, 6, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);  // no frame needed
    EXPECT_EQ(Child(panel, 0), Rect(444, 460 - 6 - 30, 60, 30));
    EXPECT_EQ(Child(panel, 1), Rect(444 + 70, 460 - 6 - 30, 60, 30));
    // With two columns, index 4 is row 4 / 2 = 2, column 0, so it sits two row distances of 25
    // below the first cell.
    EXPECT_EQ(Child(panel, 4), Rect(444, 460 - 6 - 30 - 2 * 25, 60, 30));
    EXPECT_NEAR(grid->preferredWidth(), 4 + 130, 0.01f);
    // Three rows have only two gaps: 6 + 3 * 30 - 2 * 5 = 86. The + 5 takes back the spacing that
    // 3 * 25 counts once too often.
    EXPECT_NEAR(grid->preferredHeight(), 6 + 3 * 25 + 5, 0.01f);
}

TEST_F(LayoutGroupTest, FitterGrowsAColumnAroundItsTexts) {
    auto* panel = Panel(0);
    // A pivot on the top edge keeps that edge in place when the height changes, so the panel grows
    // downwards.
    panel->SetPivot({0.5f, 1});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    panel->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto* label = RectTransform::Create("Label", panel->gameObject())->gameObject()->AddComponent<Text>();
    label->SetText("One line");
    Step();
    // Measured rather than written down, so the test does not depend on the size of the font.
    float oneLine = panel->rect().height;
    EXPECT_GT(oneLine, 10);
    label->SetText("One line\nand another\nand a third");
    Step();
    // The tolerance is a fifth of a line, so anything from 2.8 to 3.2 lines passes, but two or
    // four lines do not.
    EXPECT_NEAR(panel->rect().height, 3 * oneLine, oneLine * 0.2f);
}

}  // namespace

namespace {

// A row that keeps the positions it is asked for instead of applying them.
class RecordingRow : public HorizontalLayoutGroup {
public:
    struct Placement {
        // 0 is the horizontal axis; the test finds both children's entries for it ahead of the
        // others.
        int axis;
        float anchored;
    };
    std::vector<Placement> placed;

protected:
    // Does not call the base method, so nothing moves the children; the list is the only trace of
    // where they should go.
    void SetChildPosition(RectTransform&, int axis, float anchored) override {
        placed.push_back({axis, anchored});
    }
};

TEST_F(LayoutGroupTest, ADerivedGroupDecidesWhereChildrenGoButSizesApplyAtOnce) {
    auto* panel = Panel(2);
    auto* group = panel->gameObject()->AddComponent<RecordingRow>();
    group->SetChildForceExpandWidth(false);
    group->SetChildControlWidth(false);
    group->SetSpacing(10);
    Step();
    ASSERT_EQ(group->placed.size(), 4u) << "each child once per axis";
    EXPECT_EQ(group->placed[0].axis, 0);
    EXPECT_EQ(group->placed[1].axis, 0);
    // The distance between neighbours is the width of 50 plus the spacing of 10.
    EXPECT_FLOAT_EQ(group->placed[1].anchored - group->placed[0].anchored, 60);
    auto* second = RectTransform::Of(panel->gameObject()->GetChild(1));
    EXPECT_EQ(second->anchoredPosition(), Vec2(0, 0)) << "the position is the derived group's to set";
    // Height control was left on, so the child, made 40 high, is stretched to the panel's 200 even
    // though its position was never applied.
    EXPECT_EQ(second->sizeDelta().y, 200) << "the size is applied at once";

    // A setting given the value it already has asks for no new layout.
    group->placed.clear();
    // Spacing was set to 10 above, the padding was never changed from its default, and width
    // control is already off. The list has to be empty beforehand, or the old entries would hide a
    // needless layout.
    group->SetSpacing(10);
    group->SetPadding({});
    group->SetChildControlWidth(false);
    Step();
    EXPECT_TRUE(group->placed.empty());
    // A real change brings back the full pass: two children on two axes.
    group->SetSpacing(12);
    Step();
    EXPECT_EQ(group->placed.size(), 4u);
}

TEST_F(LayoutGroupTest, ScaledChildrenTakeTheirDrawnRoomAndARowCanRunBackwards) {
    // Three 50x40 children, the middle one scaled (2, 0.5); spacing 10, nothing controlled or
    // expanded, upper left. Anchored positions are the children's centres (pivot 0.5).
    struct Case {
        const char* name;
        bool vertical, scale, reverse;
        float along[3];   // anchored x (a row) or y (a column) of each child
        float preferred;  // along the layout
    };
    // Row by drawn size: the middle child is 50 * 2 = 100 wide, so the children cover 0 to 50, 60
    // to 160 and 170 to 220, with centres 25, 110 and 195. In a column it is 40 * 0.5 = 20 high: 0
    // to 40, 50 to 70, 80 to 120, with centres at -20, -60 and -100, negative because y counts
    // down from the top.
    const Case cases[] = {
        {"row", false, false, false, {25, 85, 145}, 170},
        {"row by drawn size", false, true, false, {25, 110, 195}, 220},
        {"row backwards", false, false, true, {145, 85, 25}, 170},
        {"row backwards by drawn size", false, true, true, {195, 110, 25}, 220},
        {"column", true, false, false, {-20, -70, -120}, 140},
        {"column by drawn size", true, true, false, {-20, -60, -100}, 120},
        {"column backwards", true, false, true, {-120, -70, -20}, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = Panel(3);
        panel->gameObject()->GetChild(1)->transform.localScale = {2, 0.5f, 1};
        // The settings belong to the shared base class, so one pointer serves both layouts.
        // Casting one arm is enough for the conditional: the other then converts to the same base
        // pointer.
        HorizontalOrVerticalLayoutGroup* group =
            c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                             panel->gameObject()->AddComponent<VerticalLayoutGroup>())
                       : panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetSpacing(10);
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        group->SetChildScaleWidth(c.scale);
        group->SetChildScaleHeight(c.scale);
        // Turns round who comes first but not the child indexes: child 0 ends up last along the
        // layout, and the preferred size stays the same.
        group->SetReverseArrangement(c.reverse);
        Step();
        for (int i = 0; i < 3; ++i) {
            Vec2 at = RectTransform::Of(panel->gameObject()->GetChild(i))->anchoredPosition();
            // Checks only the axis the children are lined up on; the expected values say nothing
            // about the other one.
            EXPECT_FLOAT_EQ(c.vertical ? at.y : at.x, c.along[i]) << "child " << i;
        }
        EXPECT_FLOAT_EQ(c.vertical ? group->preferredHeight() : group->preferredWidth(), c.preferred);
        DestroyImmediate(panel->gameObject());
    }
}

}  // namespace
