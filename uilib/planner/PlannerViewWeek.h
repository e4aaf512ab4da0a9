#pragma once
// The week as a diary page: two columns of three day cells, Saturday and
// Sunday sharing one cell split in halves; and the month view built on the
// same cells. Both select whole days, scroll whole weeks and stack each
// day's appointments as one-line rows, with an icon where some do not fit.
#include "planner/PlannerView.h"

// What the week and month views share.
class CVaroPlannerViewCells : public CVaroPlannerView
{
    DECLARE_DYNAMIC(CVaroPlannerViewCells)
public:
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;
    void OnVScroll(UINT code, UINT position) override;
    BOOL OnScroll(UINT, UINT, BOOL) override { return FALSE; }
    BOOL IsResizeHit(int hit) const override { return hit == hitAppointmentLeft || hit == hitAppointmentRight; }
    void AddUpDownRect(DWORD flags, const CRect& dayRect) override;
    int HitTestArea(const CPoint& point) const override;
    void SetShowEndTime(BOOL show) override;
    BOOL IsShowEndTime() const override { return m_showEndTime; }
    void SetShowTimeAsClock(BOOL show) override;
    BOOL IsShowTimeAsClock() const override { return m_timeAsClock; }
    void OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous) override;

protected:
    // How many days the view shows from its first date.
    virtual int ShownDays() const = 0;
    // The week start of the date by the control's first day of the week
    // (Monday while sunday is not allowed to start a week).
    COleDateTime WeekStartOf(const COleDateTime& date, BOOL mondayForSunday) const;
    // The list area of a cell: below its caption band, 1 pixel in at the sides.
    CRect ListArea(const CRect& cell) const;
    // Home, End, Page Up/Down and the Shift rules shared by both views;
    // dayStep and rowStep are the days of a horizontal and a vertical arrow.
    BOOL MoveSelectionByKey(UINT key, int horizontalStep, int verticalStep, int pageCode);
    // Moves the current date and selects it (Shift extends), scrolling by
    // weeks when the target leaves the shown range.
    void SelectKeyTarget(COleDateTime target, BOOL shift);
    // Cell background, caption band and date text of one day.
    void DrawDayCell(CDC* dc, int index, const CRect& band, const CString& text, BOOL today, BOOL selected,
                     BOOL noLine);

    BOOL m_showEndTime = TRUE;
    BOOL m_timeAsClock = FALSE;
};

class CVaroPlannerViewWeek : public CVaroPlannerViewCells
{
    DECLARE_DYNCREATE(CVaroPlannerViewWeek)
public:
    CVaroPlannerViewWeek();

    COleDateTime CalculateFirstDate(const COleDateTime& date) const override;
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormats(CStringArray& formats) const override;
    void AdjustRects(CDC* dc, const CRect& clientRect) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustScrollSizes() override;
    void OnPaint(CDC* dc, const CRect& rect) override;
    void OnDrawClient(CDC* dc, const CRect& rect) override;
    BOOL OnKeyDown(UINT key) override;

protected:
    int ShownDays() const override { return 7; }
};
