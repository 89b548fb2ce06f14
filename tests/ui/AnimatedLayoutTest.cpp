/*
 * Checks the layout components frame by frame on small panels built in code. The animated groups
 * are compared with the standard ones: both get the same children and settings, and after the
 * glide their children must stand in the same places. Further tests look at the glide itself, at
 * how it starts, turns back and survives repeated settings. The rest cover the grids that work out
 * their own row and column counts, a row that sizes pictures to its height, and a frame that
 * follows its child. Most expected numbers come from the panel size of 400 by 300 and the child
 * sizes set in the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/UiFixture.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "ui/CustomContentSizeFitter.h"
#include "ui/CustomHorizontalLayout.h"
#include "ui/DynamicGridSize.h"
#include "ui/FlexibleGridLayout.h"
#include "ui/MatchChildSize.h"
#include "ui/SGridLayoutGroup.h"
#include "ui/SHorizontalLayoutGroup.h"
#include "ui/SVerticalLayoutGroup.h"
#include "ui/VerticalPadding.h"

namespace {

using namespace engine;

// Gives each test a canvas of its own and builds panels whose children differ in size, so that a
// mix-up of order or size shows in the result.
class AnimatedLayoutTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");

    // A 400x300 panel with `n` children of mixed preferred sizes.
    RectTransform* Panel(const std::string& name, int n, Vec2 at = {0, 0}) {
        auto* panel = MakeRect(name, canvas->gameObject(), at, {400, 300});
        for (int i = 0; i < n; ++i) {
            // Widths run 40, 50, 60, 70 and preferred heights 20, 25, 30, 35. The rect height
            // stays 30, so a group that controls its children's size gives another result than one
            // that does not.
            auto* child = MakeRect("Item" + std::to_string(i), panel->gameObject(), {}, {40 + 10.0f * i, 30});
            auto* element = child->gameObject()->AddComponent<LayoutElement>();
            element->SetPreferredWidth(40 + 10.0f * i);
            element->SetPreferredHeight(20 + 5.0f * i);
            // Only the second child is flexible, so spare width has one clear taker when a group
            // controls widths without forcing all children to expand.
            if (i == 1) element->SetFlexibleWidth(1);
        }
        return panel;
    }
    // Packs the anchored position and the size into one value so that a single comparison covers
    // both. The x and y are the position of the child's pivot, not a corner of the rectangle.
    static Rect Local(RectTransform* panel, int i) {
        auto* c = RectTransform::Of(panel->gameObject()->GetChild(i));
        return Rect(c->anchoredPosition().x, c->anchoredPosition().y, c->sizeDelta().x, c->sizeDelta().y);
    }
};

// One set of options for a row or column. Scale and reverse come last with defaults, so the table
// entries that do not use them can leave them out.
struct RowSettings {
    TextAnchor alignment;
    float spacing;
    bool control, expand;
    RectOffset padding;
    bool scale = false, reverse = false;
};

// A template, so the same settings reach the standard and the gliding groups, in rows and in
// columns alike. Control, expand and scale are each applied to both axes.
template <class G>
void ApplyRow(G* g, const RowSettings& s) {
    g->SetChildAlignment(s.alignment);
    g->SetSpacing(s.spacing);
    g->SetChildControlWidth(s.control);
    g->SetChildControlHeight(s.control);
    g->SetChildForceExpandWidth(s.expand);
    g->SetChildForceExpandHeight(s.expand);
    g->SetPadding(s.padding);
    g->SetChildScaleWidth(s.scale);
    g->SetChildScaleHeight(s.scale);
    g->SetReverseArrangement(s.reverse);
}

// The entries mix alignments, uneven paddings and spacings, among them a negative spacing that
// makes children overlap, with scaling and reversed order switched on in some.
const RowSettings kRows[] = {
    {TextAnchor::UpperLeft, 0, true, true, {}},
    {TextAnchor::MiddleCenter, 8, true, false, {10, 20, 5, 15}},
    {TextAnchor::LowerRight, -5, false, false, {3, 3, 3, 3}},
    {TextAnchor::UpperCenter, 12, false, true, {0, 30, 0, 0}},
    {TextAnchor::MiddleLeft, 6, false, false, {4, 0, 8, 0}, true, false},
    {TextAnchor::LowerCenter, 0, true, true, {}, true, true},
    {TextAnchor::MiddleRight, 10, false, true, {0, 0, 12, 0}, false, true},
};

TEST_F(AnimatedLayoutTest, GlidingRowsAndColumnsEndExactlyWhereTheStandardOnesPlace) {
    for (const RowSettings& s : kRows) {
        SCOPED_TRACE(static_cast<int>(s.alignment));
        auto *a = Panel("Row", 4), *b = Panel("SRow", 4);
        auto *c = Panel("Column", 4), *d = Panel("SColumn", 4);
        // The third child is scaled unevenly, which must change the layout only for the entries
        // that take scale into account.
        for (auto* p : {a, b, c, d}) p->gameObject()->GetChild(2)->transform.localScale = {1.5f, 0.5f, 1};
        ApplyRow(a->gameObject()->AddComponent<HorizontalLayoutGroup>(), s);
        ApplyRow(b->gameObject()->AddComponent<SHorizontalLayoutGroup>(), s);
        ApplyRow(c->gameObject()->AddComponent<VerticalLayoutGroup>(), s);
        ApplyRow(d->gameObject()->AddComponent<SVerticalLayoutGroup>(), s);
        // Longer than a glide, which lasts about a second, so the comparison sees final places.
        StepSeconds(1.5);
        for (int i = 0; i < 4; ++i) {
            // Compared exactly and not within a tolerance: a glide has to end on the very value
            // that the standard group computes.
            EXPECT_EQ(Local(a, i), Local(b, i)) << "row child " << i;
            EXPECT_EQ(Local(c, i), Local(d, i)) << "column child " << i;
        }
        // Destroyed at once so that the panels of one entry do not stay on the canvas for the
        // next.
        for (auto* p : {a, b, c, d}) DestroyImmediate(p->gameObject());
    }
}

TEST_F(AnimatedLayoutTest, GlidingGridEndsWhereTheStandardGridPlaces) {
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
    };
    // Seven children leave the last line incomplete in each case. In the flexible one, six cells
    // of 60 with five gaps of 5 take 385 of the 400 units and a seventh would need 450, so the
    // line has to wrap.
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible, 2},
        {GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedColumnCount, 2},
        {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedRowCount, 3},
    };
    for (const Case& c : cases) {
        auto *a = Panel("Grid", 7), *b = Panel("SGrid", 7);
        // Takes the base type, so the same calls configure the standard grid and the gliding one
        // derived from it.
        auto set = [&](GridLayoutGroup* g) {
            g->SetCellSize({60, 50});
            g->SetSpacing({5, 7});
            g->SetStartCorner(c.corner);
            g->SetStartAxis(c.axis);
            g->SetConstraint(c.constraint);
            g->SetConstraintCount(c.count);
            g->SetChildAlignment(TextAnchor::MiddleCenter);
        };
        set(a->gameObject()->AddComponent<GridLayoutGroup>());
        set(b->gameObject()->AddComponent<SGridLayoutGroup>());
        StepSeconds(1.5);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Local(a, i), Local(b, i)) << "cell " << i;
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

// Follows one row through its first layout, a glide, and a second glide that starts before the
// first has ended.
TEST_F(AnimatedLayoutTest, PlacedAtOnceFirstThenGlidingFromWhereAChildStands) {
    auto* panel = Panel("SRow", 2);
    auto* group = panel->gameObject()->AddComponent<SHorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildControlWidth(false);
    Step();
    // The first child is 40 wide and the second 50, so the centre of the second stands at 40 + 25
    // = 65.
    EXPECT_EQ(Local(panel, 1).x, 40 + 25) << "the first layout does not glide";
    StepFrames(3);
    // Gliding begins only after this flag is set, so a change of padding made earlier would be
    // placed at once.
    ASSERT_TRUE(group->m_IsInit);

    group->SetPadding({100, 0, 0, 0});  // every child has somewhere new to go
    StepSeconds(0.3);
    // The first child's centre moves from 20, half its width, to 100 + 20 = 120, so any value
    // between the two shows it is under way.
    float halfway = Local(panel, 0).x;
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 120);
    // One running tween for each of the two children.
    EXPECT_EQ(group->RectPositionXTweens.size(), 2u);

    group->SetPadding({0, 0, 0, 0});  // back again, before the first glide ends
    Step();
    // One frame moves the child only a little, so it must still be within 3 units of where it was;
    // a jump to 120 or to 20 would show here.
    EXPECT_NEAR(Local(panel, 0).x, halfway, 3) << "from where it stood, not from either end";
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(Local(panel, 0).x, 20);
    EXPECT_TRUE(group->RectPositionXTweens.empty()) << "finished glides leave the map";
}

TEST_F(AnimatedLayoutTest, AGroupHiddenInItsFirstFramesStillGlidesOnceShownForTwo) {
    auto* panel = Panel("SColumn", 2);
    auto* group = panel->gameObject()->AddComponent<SVerticalLayoutGroup>();
    Step();
    // Hidden after a single frame, before the group has counted as initialised.
    panel->gameObject()->SetActive(false);
    StepFrames(5);
    // Frames that pass while the group is hidden do not finish its initialisation.
    EXPECT_FALSE(group->m_IsInit);
    panel->gameObject()->SetActive(true);
    StepFrames(3);
    EXPECT_TRUE(group->m_IsInit);
    float top = Local(panel, 0).y;
    group->SetPadding({0, 0, 60, 0});
    StepSeconds(0.3);
    float mid = Local(panel, 0).y;
    StepSeconds(1.5);
    float end = Local(panel, 0).y;
    // Positions count upward, so more padding at the top makes y smaller.
    EXPECT_LT(end, top - 20);
    EXPECT_LT(mid, top) << "on its way";
    EXPECT_GT(mid, end) << "not there at once";
}

// Sets the same padding again in the middle of a glide. If that restarted the tween, the child
// would have had only 0.55 seconds of it at the end and would not have reached 120.
TEST_F(AnimatedLayoutTest, ASettingGivenItsOwnValueLeavesARunningGlideAlone) {
    auto* panel = Panel("SRow", 2);
    auto* group = panel->gameObject()->AddComponent<SHorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildControlWidth(false);
    StepFrames(3);
    group->SetPadding({100, 0, 0, 0});
    StepSeconds(0.5);
    group->SetPadding({100, 0, 0, 0});
    // The same must hold for the spacing, here given back the value it already has.
    group->SetSpacing(group->spacing());
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Local(panel, 0).x, 120) << "arrived on time, not started over";
}

TEST_F(AnimatedLayoutTest, FlexibleGridCountsAndCells) {
    struct Case {
        FlexibleGridLayout::FitType fit;
        int rows, columns, children;
        int wantRows, wantColumns;
        Vec2 wantCell;  // from a 400x300 panel, spacing (10, 10), padding 0; authored cell (50, 40)
    };
    using F = FlexibleGridLayout::FitType;
    // Five children give ceil(sqrt(5)) = 3 as the square count. WIDTH then needs ceil(5 / 3) = 2
    // rows and changes only the cell width; the fixed kinds divide 5 by the given 2, rounded up to
    // 3, and keep the authored cell.
    const Case cases[] = {
        {F::UNIFORM, 0, 0, 5, 3, 3, {(400 - 20) / 3.0f, (300 - 20) / 3.0f}},
        {F::WIDTH, 0, 2, 5, 2, 3, {(400 - 20) / 3.0f, 40}},  // the square count first, then rows
        {F::FIXEDCOLUMNS, 0, 2, 5, 3, 2, {50, 40}},
        {F::FIXEDROWS, 2, 0, 5, 2, 3, {50, 40}},
        {F::UNIFORM, 0, 0, 0, 0, 0, {400, 300}},  // nothing to place, nothing divided by zero
        {F::FIXEDCOLUMNS, 0, 0, 3, 3, 0, {50, 40}},
    };
    for (const Case& c : cases) {
        // Puts the fit type and the child count into one number, so a failure names its entry.
        SCOPED_TRACE(static_cast<int>(c.fit) * 100 + c.children);
        auto* panel = Panel("Flex", c.children);
        auto* grid = panel->gameObject()->AddComponent<FlexibleGridLayout>();
        grid->fitType = c.fit;
        grid->rows = c.rows;
        grid->columns = c.columns;
        grid->spacing = {10, 10};
        grid->cellSize = {50, 40};
        // The settings above are plain fields that announce no change, so the layout has to be
        // asked for explicitly.
        grid->SetDirty();
        Step();
        EXPECT_EQ(grid->rows, c.wantRows);
        EXPECT_EQ(grid->columns, c.wantColumns);
        EXPECT_NEAR(grid->cellSize.x, c.wantCell.x, 1e-3f);
        EXPECT_NEAR(grid->cellSize.y, c.wantCell.y, 1e-3f);
        EXPECT_TRUE(std::isfinite(grid->cellSize.x) && std::isfinite(grid->cellSize.y));
        if (c.children >= 5) {
            // Keeps the remainder and the division below from dividing by zero if an entry with no
            // columns and five children is added.
            int cols = std::max(c.wantColumns, 1);
            Rect last = Local(panel, 4);
            // In the WIDTH entry the fifth child is in column 4 % 3 = 1 and row 4 / 3 = 1. Its
            // centre is then at 136.67 + 63.33 = 200 across and -(50 + 20) = -70 down.
            EXPECT_NEAR(last.x, (grid->cellSize.x + 10) * (4 % cols) + grid->cellSize.x / 2, 1e-3f);
            EXPECT_NEAR(last.y, -((grid->cellSize.y + 10) * (4 / cols)) - grid->cellSize.y / 2, 1e-3f);
        }
        DestroyImmediate(panel->gameObject());
    }
}

TEST_F(AnimatedLayoutTest, SpriteRowFitsPicturesToItsHeightAndCentresThem) {
    struct Case {
        float rowWidth;
        float padding;  // on the second picture, 0 for none
        float wantWidth0, wantWidth1, wantFirstCentre;
    };
    // In the first entry the pictures are 100 and 200 wide, 305 with the gap, so the row starts at
    // 97.5 and the first centre is 147.5. In the second, a padding of 10 above and below leaves a
    // height of 80, so the wide picture becomes 160, the total 265 and the first centre 67.5.
    const Case cases[] = {
        {500, 0, 100, 200, (500 - 305) / 2.0f + 50},
        {300, 10, 100, 160, (300 - 265) / 2.0f + 50},
    };
    for (const Case& c : cases) {
        auto* row = MakeRect("Row", canvas->gameObject(), {}, {c.rowWidth, 100});
        // Kept inactive while it is built, so the layout first runs with all its pictures in
        // place.
        row->gameObject()->SetActive(false);
        auto* layout = row->gameObject()->AddComponent<CustomHorizontalLayout>();
        layout->spacing = 5;
        auto* square = MakeImage("Square", row->gameObject(), {}, {10, 10});
        square->SetSprite(Sprite::Make("square", {64, 64}));
        auto* wide = MakeImage("Wide", row->gameObject(), {}, {10, 10});
        wide->SetSprite(Sprite::Make("wide", {128, 64}));
        if (c.padding > 0) wide->gameObject()->AddComponent<VerticalPadding>()->padding = c.padding;
        // An image without a sprite takes neither width nor spacing; if it did, the expected
        // centres would shift.
        MakeImage("NoPicture", row->gameObject(), {}, {10, 10});
        row->gameObject()->SetActive(true);
        Step();
        auto* a = RectTransform::Of(square->gameObject());
        auto* b = RectTransform::Of(wide->gameObject());
        EXPECT_FLOAT_EQ(a->sizeDelta().x, c.wantWidth0);
        EXPECT_FLOAT_EQ(b->sizeDelta().x, c.wantWidth1);
        EXPECT_FLOAT_EQ(a->anchoredPosition().x, c.wantFirstCentre);
        EXPECT_FLOAT_EQ(b->anchoredPosition().x, c.wantFirstCentre + 50 + 5 + c.wantWidth1 / 2);
        DestroyImmediate(row->gameObject());
    }
}

TEST_F(AnimatedLayoutTest, DynamicGridCountFollowsTheAvailableSize) {
    using FitMode = ContentSizeFitter::FitMode;
    struct Case {
        FitMode horizontal, vertical;
        Vec2 size, cell, spacing;
        int minimumColumns, minimumRows;
        GridLayoutGroup::Constraint want;
        int wantCount;
    };
    // With cells of 100 and gaps of 20, four columns need 460 and five need 580, so 500 holds four
    // unless a minimum of five overrules it. For rows, three need 320 and four need 430 of the 350
    // available.
    const Case cases[] = {
        {FitMode::Unconstrained,
         FitMode::PreferredSize,
         {500, 100},
         {100, 100},
         {20, 20},
         -1,
         -1,
         GridLayoutGroup::Constraint::FixedColumnCount,
         4},
        {FitMode::Unconstrained,
         FitMode::PreferredSize,
         {500, 100},
         {100, 100},
         {20, 20},
         5,
         -1,
         GridLayoutGroup::Constraint::FixedColumnCount,
         5},
        {FitMode::PreferredSize,
         FitMode::Unconstrained,
         {100, 350},
         {50, 100},
         {0, 10},
         -1,
         -1,
         GridLayoutGroup::Constraint::FixedRowCount,
         3},
        {FitMode::Unconstrained,
         FitMode::PreferredSize,
         {50, 100},
         {100, 100},
         {20, 20},
         -1,
         -1,
         GridLayoutGroup::Constraint::FixedColumnCount,
         1},  // narrower than a cell: still one
        {FitMode::Unconstrained,
         FitMode::PreferredSize,
         {500, 100},
         {0, 0},
         {0, 0},
         -1,
         -1,
         GridLayoutGroup::Constraint::Flexible,
         2},  // no step: left as it was
        {FitMode::PreferredSize,
         FitMode::PreferredSize,
         {500, 100},
         {100, 100},
         {20, 20},
         -1,
         -1,
         GridLayoutGroup::Constraint::Flexible,
         2},  // not a one-way grid
    };
    for (const Case& c : cases) {
        auto* panel = MakeRect("Grid", canvas->gameObject(), {}, c.size);
        // Inactive until the grid, the fitter and the minimums are all set, so nothing is fitted
        // from half the settings.
        panel->gameObject()->SetActive(false);
        auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize(c.cell);
        grid->SetSpacing(c.spacing);
        auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetHorizontalFit(c.horizontal);
        fitter->SetVerticalFit(c.vertical);
        auto* dynamic = panel->gameObject()->AddComponent<DynamicGridSize>();
        dynamic->_MinimumColumns = c.minimumColumns;
        dynamic->_MinimumRows = c.minimumRows;
        panel->gameObject()->SetActive(true);
        // Refit on start only: the fitter resizes the rect afterwards.
        dynamic->initialized = true;
        // Called directly with no frame stepped in between, so the count comes from the size given
        // in the entry.
        dynamic->Refit();
        EXPECT_EQ(grid->constraint(), c.want);
        // The entries that expect Flexible also expect the count of 2, so a refit that does not
        // apply must leave both grid settings alone.
        EXPECT_EQ(grid->constraintCount(), c.wantCount);
        DestroyImmediate(panel->gameObject());
    }
}

}  // namespace

namespace {

// Links three components in a chain: the row reports its preferred size, the fitter gives that
// size to the content, and the frame takes the content's size plus a margin.
TEST_F(AnimatedLayoutTest, AFrameFollowsItsFittedChildWithAMargin) {
    auto* frame = MakeRect("Frame", canvas->gameObject(), {}, {10, 10});
    frame->gameObject()->SetActive(false);
    auto* content = MakeRect("Content", frame->gameObject(), {}, {10, 10});
    auto* fitter = content->gameObject()->AddComponent<CustomContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With width control and expansion off, the child keeps its width of 120, and that alone
    // decides the width of the content.
    row->SetChildControlWidth(false);
    row->SetChildForceExpandWidth(false);
    MakeRect("A", content->gameObject(), {}, {120, 40})
        ->gameObject()
        ->AddComponent<LayoutElement>()
        ->SetPreferredWidth(120);
    int fits = 0;
    // Subscribed before the frame is activated, so the count includes the first fit.
    fitter->onFitComplete.SubscribeForever([&] { ++fits; });
    frame->gameObject()->AddComponent<MatchChildSize>()->_Excess = {20, 10};
    frame->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(fits, 2) << "once per pass";
    // Here the content is 120 wide, so the frame has to be 120 + 20 = 140.
    EXPECT_FLOAT_EQ(frame->sizeDelta().x, content->sizeDelta().x + 20);
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 120);
}

}  // namespace
