#pragma once
// The placement rules that the day view and the day print share: timed
// appointments in their day column over a time grid, overlapping ones side
// by side, and bars of long appointments stacked in the all-day band.
#include <vector>

#include "classlib/core/Geometry.h"
#include "classlib/core/OleDateTime.h"

class CVaroAppointment;

namespace planner {

// The day columns' caption pictures, longest first.
inline constexpr const char* dayCaptionFormats[] = {"dddd d MMMM", "dddd d MMM", "ddd d MMM", "d.M"};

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

// The strips that mark a long appointment's time of day, one per column of
// the shown range (first and last moment shown) that one of its days falls
// in: width pixels at the column's left (one pixel further left in the first
// column) over the whole grid, cut to its start and finish on its first and
// last day where the range holds them, and kept within the column.
std::vector<CRect> DurationStrips(const CVaroAppointment& appointment, const std::vector<CRect>& columns,
                                 const COleDateTime& rangeStart, const COleDateTime& rangeEnd, const TimeGrid& grid,
                                 int width);

} // namespace planner
