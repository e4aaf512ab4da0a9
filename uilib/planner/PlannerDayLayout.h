#pragma once
// The placement rules that the day view and the day print share: timed
// appointments in their day column over a time grid, overlapping ones side
// by side, and bars of long appointments stacked in the all-day band.
#include <vector>

#include "classlib/core/Geometry.h"
#include "classlib/core/OleDateTime.h"

class CVaroAppointment;

namespace planner {

struct TimeGrid
{
    // The top of row 0 (00:00), with the scroll position applied.
    int top = 0;
    int rowHeight = 1;
    // Minutes per row.
    int minutes = 60;
    // Pulled up by this many pixels so that the frames meet the row lines.
    int nudge = 1;
};

// The rectangle of a timed appointment on the day within the column (right
// edge at column right - rightInset); FALSE when it has no piece that day
// (it ends at exactly 00:00 of it).
BOOL TimedPieceRect(const CVaroAppointment& appointment, const COleDateTime& day, const CRect& column,
                    const TimeGrid& grid, int rightInset, CRect& rect);

// Puts rectangles that overlap side by side in the column, in list order:
// each goes to the first column whose last entry it does not meet; one that
// meets an entry of a later column ends gap pixels before that column.
void ArrangeOverlapColumns(std::vector<CRect>& rects, const CRect& column, int gap);

// Moves each bar below the first earlier bar it meets (by step pixels) until
// it meets none; answers the new tops, in the same order.
std::vector<LONG> StackBars(const std::vector<CRect>& bars, int step);

} // namespace planner
