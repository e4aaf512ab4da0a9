// Window > Tile's cells: the system's grid where its cells keep the
// windows' minimum size, more columns where they would not, and cells of the
// minimum reaching past the bottom when nothing fits.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "RectCompare.h"
#include "frames/TileLayout.h"

namespace {

struct TileCase
{
    const char* what;
    RECT area;
    int count;
    SIZE minimum;
    std::vector<RECT> cells;
};

TEST(TileLayout, CellsFollowTheGridAndKeepTheMinimum)
{
    const TileCase cases[] = {
        {"no window", {0, 0, 800, 600}, 0, {200, 150}, {}},
        {"one window fills the area", {0, 0, 800, 600}, 1, {200, 150}, {{0, 0, 800, 600}}},
        {"three lie one above the other",
         {0, 0, 800, 600},
         3,
         {200, 150},
         {{0, 0, 800, 200}, {0, 200, 800, 400}, {0, 400, 800, 600}}},
        {"four lie two by two",
         {0, 0, 800, 600},
         4,
         {200, 150},
         {{0, 0, 400, 300}, {400, 0, 800, 300}, {0, 300, 400, 600}, {400, 300, 800, 600}}},
        {"a short area takes a second column",
         {0, 0, 940, 300},
         3,
         {200, 150},
         {{0, 0, 470, 150}, {470, 0, 940, 150}, {0, 150, 940, 300}}},
        {"the area's origin is kept", {10, 20, 410, 320}, 2, {0, 0}, {{10, 20, 410, 170}, {10, 170, 410, 320}}},
        {"cells of the minimum reach past a too small area",
         {0, 0, 300, 200},
         3,
         {200, 150},
         {{0, 0, 300, 150}, {0, 150, 300, 300}, {0, 300, 300, 450}}},
    };
    for (const TileCase& c : cases)
        EXPECT_EQ(TileCells(c.area, c.count, c.minimum), c.cells) << c.what;
}

} // namespace
