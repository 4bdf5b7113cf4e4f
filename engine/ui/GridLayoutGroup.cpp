// SPDX-License-Identifier: MIT
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {
// Lays children out in a grid of equal cells. The two input methods turn the child count and the
// constraint into the sizes the group reports, and SetCellsAlongAxis then sizes and places the
// children. Horizontal work has to come before vertical: the unconstrained row count is read from
// the rectangle's width, and positions are set only in the vertical pass, when both sides are
// known.
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
// Cells of size+spacing that fit in the given length; none fit only when the step is not positive.
int CellsThatFit(float length, int paddingSum, float cell, float spacing) {
    // Avoids a division by zero or a negative step. Callers cope with the huge result by dividing
    // by it or clamping it to the child count.
    if (cell + spacing <= 0) return INT_MAX;
    // The last cell needs no spacing after it, so one spacing is added to the length: 320 with
    // cells of 100 and spacing 10 gives 330 / 110, three cells. The 0.001 keeps rounding from
    // losing a cell that just fits.
    return std::max(
        1, FloorToInt((length - static_cast<float>(paddingSum) + spacing + 0.001f) / (cell + spacing)));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Seven children in three rows give about 2.33, rounded up to 3 columns. The small
        // subtraction keeps a quotient a hair above a whole number from adding a column.
        minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / constraintCount_ - 0.001f);
    } else {
        minColumns = 1;
        // Aims at a square grid: ten children have a root of about 3.16, so four columns.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // There is one gap fewer than there are columns, so one spacing comes off: three cells of 100
    // with spacing 10 take 3 * 110 - 10 = 320, plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(count) / constraintCount_ - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = rectTransform().rect().width;
        const int columns = CellsThatFit(width, padding().horizontal(), cellSize_.x, spacing_.x);
        // Ten children in four columns give 2.5, rounded up to 3 rows.
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(columns));
    }
    const float space =
        static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, so that children with layouts of their own see their final size.
        for (RectTransform* child : children) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const Rect r = rectTransform().rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // A remainder needs one more row: eight children in three columns give 2 and a remainder
        // of 2, so 3 rows.
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        cellsX = CellsThatFit(r.width, padding().horizontal(), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(r.height, padding().vertical(), cellSize_.y, spacing_.y);
    }
    // The corner's number holds two choices: an odd value mirrors the columns, and 2 or 3 mirrors
    // the rows.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // At least 1, so that the clamps below keep a valid range when there are no children.
    const int maxCount = std::max(1, count);
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Trims the grid to the cells in use, so that offsets and mirroring apply to the filled
        // block. Three children with room for five across use 3 columns and 1 row.
        actualX = std::clamp(cellsX, 1, maxCount);
        actualY = std::clamp(cellsY, 1, std::max(1, CeilToInt(static_cast<float>(count) / perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, maxCount);
        actualX = std::clamp(cellsX, 1, std::max(1, CeilToInt(static_cast<float>(count) / perMainAxis)));
    }
    const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            // With three columns, child 4 lands at column 1, row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the trimmed grid: with three columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

}  // namespace engine
