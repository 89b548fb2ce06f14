/*
 * Does the whole layout in the horizontal input pass: it picks the row and column counts, derives
 * the cell size from the rect, and places the children. The other layout overrides are empty, so
 * both axes are set here.
 */
#include "ui/FlexibleGridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

void FlexibleGridLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = gameObject()->childCount();
    // These three types overwrite fitX, fitY and both counts; the fixed types keep the authored
    // flags and their one authored count.
    if (fitType == FitType::UNIFORM || fitType == FitType::WIDTH || fitType == FitType::HEIGHT) {
        fitX = fitType != FitType::HEIGHT;
        fitY = fitType != FitType::WIDTH;
        // The smallest square that holds all children: 7 give 3 by 3. WIDTH and HEIGHT then trim
        // one side, so 5 children under WIDTH become 3 columns and 2 rows.
        rows = columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // No children, or an authored count of 0, still make one row and one column: never a
    // division by zero.
    if (fitType == FitType::WIDTH || fitType == FitType::FIXEDCOLUMNS)
        rows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(columns, 1))));
    if (fitType == FitType::HEIGHT || fitType == FitType::FIXEDROWS)
        columns = static_cast<int>(std::ceil(n / static_cast<float>(std::max(rows, 1))));
    int cols = std::max(columns, 1), rowCount = std::max(rows, 1);

    engine::Vec2 size = rectTransform().rect().size();
    engine::RectOffset pad = padding();
    // Takes the gaps and padding off before sharing out the width: 320 across 3 columns with
    // spacing 10 and no padding leaves 100 each.
    float cellWidth = size.x / cols - (spacing.x / cols) * (cols - 1) - pad.left / cols - pad.right / cols;
    float cellHeight = size.y / rowCount - (spacing.y / rowCount) * (rowCount - 1) - pad.top / rowCount -
                       pad.bottom / rowCount;
    if (fitX) cellSize.x = cellWidth;
    if (fitY) cellSize.y = cellHeight;

    const auto& children = rectChildren();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if (!children[i]) continue;
        // Fills row by row: with 3 columns, child 4 lands in row 1, column 1.
        int row = i / cols, column = i % cols;
        float x = (cellSize.x + spacing.x) * column + pad.left;
        float y = (cellSize.y + spacing.y) * row + pad.top;
        SetChildAlongAxis(*children[i], 0, x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, y, cellSize.y);
    }
}
