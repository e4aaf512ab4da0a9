#include "planner/PlannerDayLayout.h"

#include <algorithm>
#include <cmath>

#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerView.h"

namespace planner {

BOOL TimedPieceRect(const CVaroAppointment& appointment, const COleDateTime& day, const CRect& column,
                    const TimeGrid& grid, int rightInset, CRect& rect)
{
    const COleDateTime start = appointment.GetStart(), finish = appointment.GetFinish();
    const int m = grid.minutes, h = grid.rowHeight;
    rect.SetRect(column.left, grid.top + (MinutesOfDay(start) / m) * h - grid.nudge, column.right - rightInset, 0);
    if (start == finish) {
        rect.bottom = rect.top + h;
        return TRUE;
    }
    int endMinutes = MinutesOfDay(finish);
    if (!IsSameDay(start, finish)) {
        if (IsSameDay(day, start)) {
            endMinutes = 1440;
        } else {
            if (finish == DayOf(finish))
                return FALSE;
            rect.top = grid.top - grid.nudge;
        }
    }
    rect.bottom = static_cast<int>(std::ceil(double(endMinutes) / m)) * h + grid.top - grid.nudge;
    return TRUE;
}

void ArrangeOverlapColumns(std::vector<CRect>& rects, const CRect& column, int gap)
{
    if (rects.size() < 2)
        return;
    std::vector<std::vector<size_t>> columns;
    std::vector<size_t> columnOf(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        size_t k = 0;
        for (CRect overlap; k < columns.size(); ++k)
            if (!overlap.IntersectRect(rects[i], rects[columns[k].back()]))
                break;
        if (k == columns.size())
            columns.emplace_back();
        columns[k].push_back(i);
        columnOf[i] = k;
    }
    const int w = column.Width() / static_cast<int>(columns.size());
    for (size_t i = 0; i < rects.size(); ++i)
        rects[i].left = column.left + static_cast<int>(columnOf[i]) * w;
    // Column by column, so that an entry is tested against later columns as they were placed.
    for (size_t k = 0; k < columns.size(); ++k)
        for (size_t i : columns[k]) {
            bool found = false;
            for (size_t j = k + 1; j < columns.size() && !found; ++j)
                for (size_t other : columns[j]) {
                    CRect overlap;
                    if (overlap.IntersectRect(rects[i], rects[other])) {
                        rects[i].right = column.left + static_cast<int>(j) * w - gap;
                        found = true;
                        break;
                    }
                }
        }
}

std::vector<CRect> DurationStrips(const CVaroAppointment& appointment, const std::vector<CRect>& columns,
                                 const COleDateTime& rangeStart, const COleDateTime& rangeEnd, const TimeGrid& grid,
                                 int width)
{
    const COleDateTime start = appointment.GetStart(), finish = appointment.GetFinish();
    const int top = grid.top - grid.nudge;
    const auto timeOffset = [&](const COleDateTime& time) {
        return RoundToInt(double(MinutesOfDay(time)) / grid.minutes * grid.rowHeight);
    };
    std::vector<CRect> strips;
    const COleDateTime first = std::max(DayOf(start), DayOf(rangeStart));
    const COleDateTime last = std::min(DayOf(finish), DayOf(rangeEnd));
    for (COleDateTime day = first; day <= last; day += Days(1)) {
        const LONG index = WholeDays(day - DayOf(rangeStart));
        if (index < 0 || index >= static_cast<LONG>(columns.size()))
            continue;
        const CRect& column = columns[index];
        CRect strip(column.left - (index == 0 ? grid.nudge : 0), top, column.left + width,
                    top + 1440 / grid.minutes * grid.rowHeight);
        if (!appointment.IsAllDay()) {
            if (IsSameDay(day, finish) && finish <= rangeEnd)
                strip.bottom = top + timeOffset(finish);
            if (IsSameDay(day, start) && start >= rangeStart)
                strip.top += timeOffset(start);
        }
        strip.IntersectRect(strip, column);
        strips.push_back(strip);
    }
    return strips;
}

std::vector<LONG> StackBars(const std::vector<CRect>& bars, int step)
{
    std::vector<CRect> placed = bars;
    for (size_t k = 1; k < placed.size(); ++k) {
        for (size_t j = 0; j < k; ++j) {
            CRect overlap;
            if (overlap.IntersectRect(placed[k], placed[j])) {
                placed[k].MoveToY(placed[j].top + step);
                j = static_cast<size_t>(-1);
            }
        }
    }
    std::vector<LONG> tops;
    for (const CRect& bar : placed)
        tops.push_back(bar.top);
    return tops;
}

} // namespace planner
