/*
 * Holds the settings of a grid whose horizontal and vertical layout steps share one routine, told
 * apart by axis number. Changes to the settings pass through the inherited SetProperty.
 */
#pragma once

#include "platform/engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filling rows (or columns) from a chosen corner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The order matters: the layout code reads the value modulo 2 as right and divided by 2 as
    // lower, so LowerLeft, 2, gives 0 and 1.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { SetProperty(cellSize_, s); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { SetProperty(spacing_, s); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { SetProperty(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { SetProperty(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { SetProperty(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    // Kept at one or more, because the layout divides the child count by it.
    void SetConstraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vec2 cellSize_{100, 100};
    Vec2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Read only under the two fixed constraints; Flexible ignores it.
    int constraintCount_ = 2;
};

}  // namespace engine
