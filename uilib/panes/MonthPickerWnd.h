#pragma once
// The little list of seven months that a click on a calendar caption opens:
// the clicked month in the middle, scrolling while the pointer is held above
// or below it; releasing on a month makes the calendar show it.
#include <windows.h>

#include "classlib/windows/Wnd.h"

class CVaroCalendar;

class CVaroMonthPickerWnd : public CWnd
{
    DECLARE_DYNAMIC(CVaroMonthPickerWnd)
public:
    // For the calendar's month block of the given index.
    CVaroMonthPickerWnd(CVaroCalendar* calendar, int blockIndex);
    ~CVaroMonthPickerWnd() override;

    // Centred on the screen point; the window deletes itself when it closes.
    BOOL Create(POINT centre);
    // The month (year * 12 + month - 1) shown in a row.
    int MonthOfRow(int row) const { return firstShown + row; }
    int GetHotRow() const { return hotRow; }
    int GetRowHeight() const { return rowHeight; }

protected:
    void PostNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnCancelMode();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

    DECLARE_MESSAGE_MAP()

private:
    void Close();

    CVaroCalendar* calendar;
    int blockIndex;
    // Months counted as year * 12 + month - 1.
    int firstShown = 0;
    int hotRow = 3;
    int rowHeight = 0;
};
