#include "frames/TileLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The index-th of parts equal stretches of the length, or of stretches of
// the minimum when the equal ones would be shorter.
std::pair<LONG, LONG> Stretch(LONG start, LONG length, int parts, LONG minimum, int index)
{
    if (length / parts >= minimum)
        return {start + length * index / parts, start + length * (index + 1) / parts};
    return {start + minimum * index, start + minimum * (index + 1)};
}

bool Fits(LONG width, LONG height, int columns, int rows, SIZE minimum)
{
    return width / columns >= minimum.cx && height / rows >= minimum.cy;
}

} // namespace

std::vector<RECT> TileCells(const RECT& area, int count, SIZE minimum)
{
    std::vector<RECT> cells;
    if (count <= 0)
        return cells;
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    // The system's grid first (four windows two by two, three one above the
    // other), with more columns only where its cells would be too short.
    int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    while (columns < count && !Fits(width, height, columns, (count + columns - 1) / columns, minimum))
        ++columns;
    if (!Fits(width, height, columns, (count + columns - 1) / columns, minimum))
        columns = std::clamp<int>(minimum.cx > 0 ? width / minimum.cx : count, 1, count);
    const int rows = (count + columns - 1) / columns;
    for (int row = 0; row < rows; ++row) {
        const auto [top, bottom] = Stretch(area.top, height, rows, minimum.cy, row);
        const int inRow = std::min(columns, count - row * columns);
        for (int column = 0; column < inRow; ++column) {
            const auto [left, right] = Stretch(area.left, width, inRow, minimum.cx, column);
            cells.push_back({left, top, right, bottom});
        }
    }
    return cells;
}
