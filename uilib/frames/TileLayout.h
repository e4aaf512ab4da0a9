#pragma once
// Where Window > Tile puts the document windows: rows of equal cells over
// the client area, as the system's grid lays them, with as many more columns
// as keep every cell at least the windows' minimum size.
#include <windows.h>

#include <vector>

// The cells of count windows, row by row. When no arrangement keeps the
// minimum inside the area, the cells keep it and reach past the area's
// bottom, where the client's scroll bars reach them.
std::vector<RECT> TileCells(const RECT& area, int count, SIZE minimum);
