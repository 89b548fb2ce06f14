#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/ui/LayoutGroup.h"

// A grid that works out its rows, columns and cell size from how many children it has.
class FlexibleGridLayout : public engine::LayoutGroup {
public:
    enum class FitType { UNIFORM = 0, WIDTH = 1, HEIGHT = 2, FIXEDROWS = 3, FIXEDCOLUMNS = 4 };

    FitType fitType = FitType::UNIFORM;
    int rows = 0, columns = 0;
    engine::Vec2 cellSize;
    engine::Vec2 spacing;
    bool fitX = false, fitY = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};
