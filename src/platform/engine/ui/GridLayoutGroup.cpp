/*
 * Lays children out in equal cells in two passes, width before height. The horizontal pass reports
 * a width from the column count and then gives the children their cell size. The vertical pass
 * derives its row count from the width the rect has by then, and finally places the children on
 * both axes. Running it before the width is settled would count the wrong number of columns in
 * flexible mode.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {
// Rounds the quotient up, so a part-filled row still counts: 7 children in rows of 3 give (7 + 2)
// / 3 = 3.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

// How many cells of `cell` fit in `space`, at least one.
int CellsThatFit(float space, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // One spacing is added to the space because n cells have only n - 1 gaps: 320 wide with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The small constant keeps rounding error from
    // dropping a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = childCountInLayout();
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns, while the minimum stays at
        // one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = padding().horizontal();
    // Takes off the gap after the last column: 4 columns of 100 with spacing 10 need 430 plus
    // padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = childCountInLayout();
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = rectTransform().rect().width;
        minRows = CeilDiv(count, CellsThatFit(width - padding().horizontal(), cellSize_.x, spacing_.x));
    }
    float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = childCountInLayout();
    if (axis == 0) {
        // Sizes first; positions need both axes and are set in the vertical pass.
        for (auto& child : children)
            if (child) {
                child->SetAnchors({0, 1}, {0, 1});
                child->SetSizeDelta(cellSize_);
            }
        return;
    }
    // Also keeps the clamps below valid, as their upper bound would be 0 without children.
    if (count == 0) return;
    Vec2 size = rectTransform().rect().size();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(size.x - padding().horizontal(), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(size.y - padding().vertical(), cellSize_.y, spacing_.y);
    }
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Shrinks the grid to the cells really used, so that alignment moves the visible block: 3
        // children in rows of 5 make a block 3 wide and 1 high.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    Vec2 required(actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    Vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // A null entry is skipped, but its index still takes up a cell.
        if (!children[i]) continue;
        // With 3 cells to a row, child 4 lands in column 1 of row 1; a vertical start axis swaps
        // the two results.
        int x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index inside the used block, so in a block 3 wide column 0 becomes column 2
        // and a short last row ends up on the right.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

}  // namespace engine
