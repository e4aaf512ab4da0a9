#pragma once
// One row of a dock bar: bars side by side along the dock bar, at one offset
// across it. The row keeps its bars in position order, pushes neighbours
// aside when a bar is dragged along it, lets a bar jump over its neighbour,
// shrinks bars from the last one when the row is too short and lets them
// grow back towards their full-size rectangles when room returns.
// Coordinates are the dock bar's client coordinates.
#include <windows.h>

#include <vector>

#include "classlib/core/Object.h"

class CVaroControlBar;
class CVaroDockBar;

class CVaroDockBarRow : public CObject
{
    DECLARE_DYNAMIC(CVaroDockBarRow)
public:
    CVaroDockBarRow(CVaroDockBar* dockBar, int offset, int height);

    BOOL IsHorizontal() const;
    BOOL IsVisible() const { return visible; }
    BOOL IsEmpty() const { return bars.empty(); }
    int GetVisibleBarCount() const { return static_cast<int>(VisibleBars().size()); }
    // Along the row: the sum of the bars' lengths; across: the thickest bar.
    // A hidden row is 32767 long and 0 thick.
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) const;
    BOOL HasExclusiveBar() const;
    // Free length of the row, measured with the window or the full-size rectangles.
    int FreeLength(BOOL fullSize) const;
    int GetMaxBarThickness() const;
    RECT GetRowClientRect() const;

    // Places a bar in the row: at the start of rect along the row (dock bar
    // client coordinates) or, without one, at the row's start or after the last bar.
    void AddControlBar(CVaroControlBar* bar, const RECT* rect, BOOL afterLast = FALSE);
    // A bar dragged in from another row keeps its size and its place along the row.
    void AddControlBarFromRow(CVaroControlBar* bar, int start);
    void RemoveControlBar(CVaroControlBar* bar);
    int Resize(int delta);
    void Move(int delta);
    // Lays the bars out along the row: in position order, without overlaps,
    // inside the row, shrinking from the last bar when it is too short and
    // growing back towards full size when there is room. The moved bar, when
    // given, keeps its place and its neighbours give way.
    void ArrangeBars(CVaroControlBar* moved = nullptr);
    // One drag step of a bar along the row (the movement along the row).
    void MoveBar(CVaroControlBar* bar, int delta);
    void UpdateVisibility(BOOL delay);
    BOOL ShowControlBar(CVaroControlBar* bar, BOOL show, BOOL delay);
    // Every visible bar back to its full-size rectangle as far as the row allows.
    void RepositionBars() { ArrangeBars(nullptr); }
    void StoreFullSizeRects();

    // Rows of auto-hide strips: lays the visible strips one after another
    // from the start offset, the strips of one group adjacent (or
    // overlapping), the groups the spacing apart.
    void ArrangeAutoHideBars(int startOffset, int spacing);
    // The bars of the bar's group: back to the nearest first-in-group strip,
    // then forward to a last-in-group one.
    std::vector<CVaroControlBar*> CollectGroup(const CVaroControlBar* bar) const;
    void RedrawBars();

    std::vector<CVaroControlBar*> bars;
    int offset;
    int height;
    BOOL visible = TRUE;
    // Added to the thickness the bars need; with extraThicknessFirst bars
    // docked without a rectangle are placed after it.
    int extraThickness = 0;
    BOOL extraThicknessFirst = FALSE;
    // Set while the dock bar docks next to a hidden bar: hidden bars count.
    BOOL includeHidden = FALSE;
    CVaroDockBar* dockBar;

private:
    std::vector<CVaroControlBar*> VisibleBars() const;
    BOOL CountsAsVisible(const CVaroControlBar* bar) const;
    int RowLength() const;
    // The room a bar has for a move along the row: backwards (negative) and forwards.
    void RoomFor(CVaroControlBar* bar, int& backward, int& forward) const;
};
