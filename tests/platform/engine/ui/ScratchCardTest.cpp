/*
 * Checks a card whose grid of cells is rubbed by a brush, through pointer input or direct strokes.
 * Pointer tests go through the host and step a frame after each event, while stroke tests call the
 * card in its local units with input switched off. Results are read as a text picture of the grid,
 * as a journal of raised events, and once as pixels of a rendered frame. The journal is shared by
 * the cards of a test, so it also shows the order of events between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/ui/ScratchCard.h"

using namespace engine;
using picture_test::Near;

namespace {

// Cards on an overlay canvas: a rect at `pos` from the canvas's middle is centred on screen point
// (640 + pos.x, 360 + pos.y).
class ScratchCardTest : public ui_test::UiFixture {
protected:
    // The radius is in the card's local units. With radius 0 a stroke still rubs the cells its
    // path runs through.
    ScratchCard* MakeCard(const std::string& name, Vec2 pos, Vec2 size, int columns, int rows, float radius) {
        auto* card =
            MakeRect(name, canvas->gameObject(), pos, size)->gameObject()->AddComponent<ScratchCard>();
        card->SetGrid(columns, rows);
        card->SetBrushRadius(radius);
        return card;
    }
    // Notes the card's events as "scratched", "progress <share>" and "completed".
    void Journal(ScratchCard* card) {
        // The name is copied into the listeners, so journal lines from several cards can be told
        // apart.
        std::string name = card->name();
        card->onScratched.AddListener([this, name] { lines.push_back(name + " scratched"); });
        card->onProgress.AddListener(
            [this, name](float share) { lines.push_back(name + " progress " + std::to_string(share)); });
        card->onCompleted.AddListener([this, name] { lines.push_back(name + " completed"); });
    }
    // Presses at one point, moves in equal parts and releases, with a step after each event so
    // that it is handled in a frame of its own. The last move already lands on the end point,
    // before the release.
    void Drag(Vec2 from, Vec2 to, int steps) {
        host().PointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            host().PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        host().PointerUp(to);
        Step();
    }
    static std::string Rows(const ScratchCard& card) {
        std::string out;
        // Row 0 is the bottom row, so counting down puts the top row first, as it is seen on
        // screen.
        for (int w = card.rows() - 1; w >= 0; --w) {
            for (int c = 0; c < card.columns(); ++c) out += card.IsRubbed(c, w) ? '#' : '.';
            if (w > 0) out += '/';
        }
        return out;
    }

    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<std::string> lines;
};

TEST_F(ScratchCardTest, OneDragRubsEveryCardItCrossesScratchedFirstThenAShareAboveZero) {
    // Two 100x100 cards side by side, 10x10 cells of 10 units; a thin brush along the middle row.
    auto* left = MakeCard("Left", {-60, 0}, {100, 100}, 10, 10, 0);
    auto* right = MakeCard("Right", {60, 0}, {100, 100}, 10, 10, 0);
    Journal(left);
    Journal(right);
    // The left card covers x 530 to 630 and the right one 650 to 750. Seven moves of 30 pixels go
    // from 535 to 745, with stops at 625 and 655 on either side of the gap. Height 365 is 5 above
    // the middle, which is row 5 from the bottom and the fifth one printed.
    Drag({640 - 105, 365}, {640 + 105, 365}, 7);

    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Left scratched");
    EXPECT_EQ(lines[1].rfind("Left progress ", 0), 0u) << lines[1];
    // The prefix "Left progress " is 14 characters long, so the number starts there.
    EXPECT_GT(std::stof(lines[1].substr(14)), 0.0f);
    // The left card may report progress several times before the right one is reached, so the line
    // is searched for, not expected at a fixed index.
    auto firstRight = std::find(lines.begin(), lines.end(), "Right scratched");
    ASSERT_NE(firstRight, lines.end());
    ASSERT_NE(firstRight + 1, lines.end());
    EXPECT_EQ((firstRight + 1)->rfind("Right progress ", 0), 0u);
    // The gap between the cards is left alone; each card's middle-upper row is rubbed end to end.
    EXPECT_EQ(Rows(*left),
              "........../........../........../........../##########/"
              "........../........../........../........../..........");
    EXPECT_EQ(Rows(*right), Rows(*left));
    // One row of ten is 10 cells out of 100.
    EXPECT_FLOAT_EQ(left->progress(), 0.1f);
    EXPECT_FLOAT_EQ(right->remainingShare(), 0.9f);
}

TEST_F(ScratchCardTest, TwoTapsRubUnderEachTapAndNothingBetween) {
    auto* card = MakeCard("Card", {0, 0}, {100, 100}, 10, 10, 0);
    // The card is centred on (640, 360), so the taps are at local (-45, -45) and (45, 45), the
    // bottom-left and top-right cells. The release between them ends the first stroke; a joined
    // one would rub the diagonal.
    for (Vec2 at : {Vec2{595, 315}, Vec2{685, 405}}) {
        host().PointerDown(at);
        Step();
        host().PointerUp(at);
        Step();
    }
    EXPECT_EQ(Rows(*card),
              ".........#/........../........../........../........../"
              "........../........../........../........../#.........");
}

TEST_F(ScratchCardTest, StrokesRubTheCellsUnderTheBrush) {
    // A 100x100 card of 10x10 cells; local coordinates run from -50 to 50.
    struct Case {
        const char* what;
        Vec2 from, to;
        float radius;
        const char* rows;  // top row first
    };
    // Besides the path itself, the brush takes cells whose centres lie within its radius. The dab
    // of radius 8 at (0, 0) reaches the four centres at (±5, ±5), 7.07 away, but not the next ones
    // at 15.8. Radius 16 down the middle takes the columns centred on ±5 and ±15 and leaves ±25. A
    // point at y = 50 lies on the card's edge and counts for the top row.
    const Case cases[] = {
        {"a dab rubs the cell under it",
         {-45, -45},
         {-45, -45},
         0,
         "........../........../........../........../........../"
         "........../........../........../........../#........."},
        {"a dab's brush takes the centres within its radius",
         {0, 0},
         {0, 0},
         8,
         "........../........../........../........../....##..../"
         "....##..../........../........../........../.........."},
        {"a diagonal leaves no gaps",
         {-49, -49},
         {49, 49},
         0,
         ".........#/........#./.......#../......#.../.....#..../"
         "....#...../...#....../..#......./.#......../#........."},
        {"a wide brush down the middle",
         {0, 60},
         {0, -60},
         16,
         "...####.../...####.../...####.../...####.../...####.../"
         "...####.../...####.../...####.../...####.../...####..."},
        {"a stroke that ends on the top edge",
         {25, 50},
         {25, 50},
         0,
         ".......#../........../........../........../........../"
         "........../........../........../........../.........."},
        {"a stroke off the card",
         {-80, -80},
         {-60, 80},
         5,
         "........../........../........../........../........../"
         "........../........../........../........../.........."},
    };
    for (const Case& c : cases) {
        auto* card = MakeCard(c.what, {0, 0}, {100, 100}, 10, 10, c.radius);
        // This turns off pointer input alone; direct strokes still rub.
        card->SetInputEnabled(false);
        card->Stroke(c.from, c.to);
        EXPECT_EQ(Rows(*card), c.rows) << c.what;
        // A stroke that misses the card must not mark it as scratched, as the last case shows.
        EXPECT_EQ(card->scratched(), card->rubbedCells() > 0) << c.what;
    }
}

TEST_F(ScratchCardTest, InputOffLeavesTheCardAloneAndFillFinishesItOnce) {
    auto* card = MakeCard("Card", {0, 0}, {100, 100}, 4, 4, 10);
    Journal(card);
    card->SetInputEnabled(false);
    Drag({600, 340}, {680, 380}, 4);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(card->scratched());

    // Filling goes straight to a share of 1 and completes the card, with no "scratched" line,
    // since nobody touched it.
    card->Fill();
    EXPECT_EQ(lines, (std::vector<std::string>{"Card progress 1.000000", "Card completed"}));
    card->Fill();  // nothing new to rub
    EXPECT_EQ(lines.size(), 2u);

    // Reset: a fresh card that hears its first touch again.
    card->Reset();
    card->SetInputEnabled(true);
    lines.clear();
    // The touch is at local (-10, -10). Cells are 25 units wide, so the nearest centre is (-12.5,
    // -12.5), 3.5 away, and the next are over 22 away. A radius of 10 therefore rubs one cell of
    // 16.
    Drag({630, 350}, {630, 350}, 1);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Card scratched");
    EXPECT_FLOAT_EQ(card->progress(), 1.0f / 16);
}

TEST_F(ScratchCardTest, ACardRubbedBareRaisesCompletedOnce) {
    auto* card = MakeCard("Card", {0, 0}, {40, 40}, 2, 2, 30);
    Journal(card);
    // The four cell centres at (±10, ±10) are 14.1 from the middle, so a brush of 30 takes them in
    // one dab.
    card->Stroke({0, 0}, {0, 0});
    // No cell is left to rub, so this stroke must add nothing to the journal.
    card->Stroke({5, 5}, {0, 0});
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Card scratched", "Card progress 1.000000", "Card completed"}));
}

TEST_F(ScratchCardTest, TheWindowDrawsTheCoverWhereUnrubbedOrThePictureWhereRubbedIn) {
    picture_test::MakeCamera(Color::black());
    // Under each card a green plate; the card's picture is red on its left half, blue on its right.
    Bitmap halves(20, 10, Color32::From(Color::red()));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) halves.SetPixel(x, y, Color32::From(Color::blue()));
    SpriteRef picture = Sprite::FromBitmap("halves", halves);
    struct Case {
        ScratchCard::Mode mode;
        float x;
        Color rubbedLeft, untouchedRight;
    };
    // Rubbing away starts with the picture on show, so the rubbed left half reveals the green
    // plate and the right stays blue. Rubbing in starts with the plate on show, so the left half
    // turns red and the right stays green.
    const Case cases[] = {
        {ScratchCard::Mode::RubAway, -200, Color::green(), Color::blue()},
        {ScratchCard::Mode::RubIn, 200, Color::red(), Color::green()},
    };
    for (const Case& c : cases) {
        // Made before the card under the same parent, so that the card is drawn over it.
        MakeImage("Plate", canvas->gameObject(), {c.x, 0}, {200, 100})->SetColor(Color::green());
        auto* card = MakeCard("Card", {c.x, 0}, {200, 100}, 20, 10, 0);
        card->SetSprite(picture);
        card->SetMode(c.mode);
        card->SetInputEnabled(false);
        // Rub the whole left half: every row from the left edge to the middle.
        for (float y = -45; y < 50; y += 10) card->Stroke({-99, y}, {-1, y});
    }
    Step();
    Bitmap frame = host().RenderFrame();
    for (const Case& c : cases) {
        const int cx = 640 + static_cast<int>(c.x);
        // The samples lie 25 pixels to either side of the card's middle, well away from the border
        // between rubbed and untouched cells.
        EXPECT_TRUE(Near(frame.GetPixel(cx - 25, 360), Color32::From(c.rubbedLeft)))
            << static_cast<int>(c.mode);
        EXPECT_TRUE(Near(frame.GetPixel(cx + 25, 360), Color32::From(c.untouchedRight)))
            << static_cast<int>(c.mode);
    }
}

}  // namespace
