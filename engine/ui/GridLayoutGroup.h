// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays children out in a grid of equal cells, filling rows or columns from a chosen corner.
class GridLayoutGroup : public LayoutGroup {
  public:
    // Picks which corner the first cell goes to; it is separate from Axis, which picks whether
    // rows or columns are filled first.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    // Setters here write through SetProperty from the base class instead of assigning the field,
    // so a new setting should do the same.
    void SetCellSize(Vector2 v) { SetProperty(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SetProperty(spacing_, v); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner v) { SetProperty(startCorner_, v); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis v) { SetProperty(startAxis_, v); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint v) { SetProperty(constraint_, v); }
    int constraintCount() const { return constraintCount_; }
    // Counts below 1 are stored as 1, so both 0 and -3 become 1.
    void SetConstraintCount(int v) { SetProperty(constraintCount_, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Both passes share SetCellsAlongAxis, with 0 for horizontal and 1 for vertical; the layout
    // runs the horizontal pass first.
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Holds 2 from the start even though the constraint begins as Flexible.
    int constraintCount_ = 2;
};

}  // namespace engine
