#pragma once
// The library's month calendar: one or more month blocks, each with a
// caption, one-letter day names, six week rows of day numbers and optionally
// week numbers (week 1 holds 1 January; weeks start on Sunday). Days are
// selected singly or, in multiple-selection mode, by dragging over days or
// week numbers with Ctrl toggling; marked days are drawn bold. The arrows
// step the months with auto-repeat; a click on a caption opens a month picker.
#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "classlib/core/OleDateTime.h"
#include "classlib/ole/DropEffect.h"
#include "classlib/windows/Wnd.h"
#include "panes/Panes.h"

class COleDataObject;

class CVaroCalendar : public CWnd
{
    DECLARE_DYNAMIC(CVaroCalendar)
public:
    CVaroCalendar();
    ~CVaroCalendar() override;

    // Sent to the owner (or parent) when the selection changed, unless the
    // parent is a calendar bar: wParam 0, lParam the calendar's window.
    static UINT SelectionChangedMessage();

    // Drag and drop onto the calendar: the planner fills them.
    virtual DROPEFFECT OnDragEnter(COleDataObject*, DWORD, POINT) { return DROPEFFECT_NONE; }
    virtual DROPEFFECT OnDragOver(COleDataObject*, DWORD, POINT) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() {}
    virtual BOOL OnDrop(COleDataObject*, DROPEFFECT, POINT) { return FALSE; }
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void DrawMonthBlock(HDC dc, RECT monthRect, int index);
    virtual void NotifySelectionChanged();

    // --- Selection and marks (dates without their time) -------------------------
    void SelectDay(const COleDateTime& date, BOOL add, BOOL notify, BOOL redraw);
    void PickDay(const COleDateTime& date) { SelectDay(date, FALSE, TRUE, TRUE); }
    // The earliest selected date (a null, invalid date without one).
    COleDateTime FirstSelectedDay() const;
    void UnselectDay(const COleDateTime& date, BOOL notify, BOOL redraw);
    // FALSE when nothing was selected.
    BOOL ClearSelection(BOOL notify, BOOL redraw);
    void ReplaceSelection(const std::vector<COleDateTime>& dates, BOOL notify, BOOL redraw);
    void CollectSelection(std::vector<COleDateTime>& dates) const;
    void ReplaceMarks(const std::vector<COleDateTime>& dates, BOOL redraw);
    BOOL IsMarked(int year, int month, int day) const;
    BOOL IsSelected(const COleDateTime& date) const;
    // The text colour of a day of its own, or -1.
    COLORREF GetDayColour(const COleDateTime& date) const;
    void SetDayColour(const COleDateTime& date, COLORREF colour);
    int GetSelectionCount() const { return static_cast<int>(selected.size()); }

    // --- Options ------------------------------------------------------------------
    void SetMultipleSelection(BOOL enable, int maximum = -1, BOOL weekSelection = FALSE);
    BOOL IsMultipleSelection() const { return multipleSelection; }
    void SetWeekNumbers(BOOL show);
    BOOL HasWeekNumbers() const { return showWeekNumbers; }
    void SetControlLook(BOOL on) { controlLook = on; }
    void SetGradientCaption(BOOL on) { gradientCaption = on; }
    // Scrolls so that today shows (without selecting it), as the Today button does.
    void ShowToday();

    // --- Navigation -----------------------------------------------------------------
    void StepMonthBack();
    void StepMonthForward();
    // The first month shown; the months follow it.
    void SetFirstMonth(int year, int month, BOOL navigating = FALSE);
    int GetFirstYear() const { return firstYear; }
    int GetFirstMonth() const { return firstMonth; }
    int GetMonthCount() const { return monthCount; }
    COleDateTime GetFirstDisplayedDate() const { return firstDisplayed; }
    COleDateTime GetLastDisplayedDate() const { return lastDisplayed; }

    // --- Layout and hit tests (client coordinates) ----------------------------------
    void Layout(BOOL redraw = FALSE);
    RECT MonthBlockRect(int index) const;
    RECT DayCellRect(const COleDateTime& date) const;
    // The month block whose caption (between the arrows) holds the point, or -1.
    int HitTestCaption(POINT point) const;
    // The day whose cell holds the point (null on a miss); adjacent is -1 for
    // a previous-month cell, +1 for a next-month cell, else 0.
    COleDateTime HitTestDay(POINT point, int* adjacent = nullptr) const;
    // The week start of the week row that holds the point (null on a miss).
    COleDateTime HitTestWeekRow(POINT point, BOOL numbersColumnOnly) const;
    RECT GetPreviousArrowRect() const { return previousArrow; }
    RECT GetNextArrowRect() const { return nextArrow; }
    int GetCellWidth() const { return cellWidth; }
    int GetRowHeight() const { return rowHeight; }
    int GetMonthWidth() const { return monthWidth; }
    int GetMonthHeight() const { return monthHeight; }
    BOOL IsLaidOut() const { return monthWidth > 0; }
    // The week number shown in the first row of a month block.
    int GetFirstWeekNumber(int index) const;

    // --- Calendar arithmetic ----------------------------------------------------------
    static int DaysInMonth(int year, int month);
    // 1 Sunday .. 7 Saturday.
    static int Weekday(long day);
    static long DayNumber(const COleDateTime& date);
    static long DayNumber(int year, int month, int day);
    static COleDateTime FromDayNumber(long day);
    // The week number of the first week row of a month, weeks starting on the given day.
    static int FirstRowWeekNumber(int year, int month, int firstDayOfWeek);
    // Localised names: "%B" of a month, and one weekday's abbreviation.
    static std::string MonthName(int month);
    static std::string AbbreviatedDayName(int weekday);

    CVaroCalendarColors colors;
    BOOL monthPickerOpen = FALSE;
    BOOL navigating = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    struct DragState
    {
        long anchor = 0, moving = 0;
        BOOL active = FALSE;
        BOOL weekDrag = FALSE;
    };

    // Range of whole days, snapped to weeks for a week drag.
    void DragRange(long& from, long& to) const;
    BOOL ShowsAsSelected(long day) const;
    void InvalidateDay(long day);
    void InvalidateMonthOf(long day);
    int MonthIndex(int year, int month) const;
    void DisplayMonthOf(long day);
    void MoveSelectionIntoView();
    void StepMonths(int delta);
    void PressArrow(BOOL forward);
    void OpenMonthPicker(int index);
    void RebuildDayNames();
    void LayoutTodayButton(HDC dc, RECT& area);
    void PaintArrows(HDC dc);

    std::set<long> selected;
    std::set<long> marked;
    std::map<long, COLORREF> dayColours;
    BOOL controlLook = FALSE;
    BOOL showWeekNumbers = FALSE;
    BOOL gradientCaption = FALSE;
    int monthWidth = 0, monthHeight = 0;
    int monthCount = 1, monthsPerRow = 1;
    int cellWidth = 0, rowHeight = 0;
    int firstMonth = 1, firstYear = 2000;
    int firstDayOfWeek = 0;
    std::string dayNames[7];
    RECT previousArrow = {}, nextArrow = {};
    RECT pressedArrow = {};
    int repeatCount = 0;
    BOOL pressedForward = FALSE;
    BOOL slowRepeat = TRUE;
    BOOL showToday = FALSE;
    CWnd todayButton;
    COleDateTime firstDisplayed, lastDisplayed;
    BOOL multipleSelection = FALSE;
    BOOL weekSelection = FALSE;
    int maximumSelection = -1;
    DragState drag;
    BOOL selectionChanged = FALSE;
    int verticalMargin = 2, horizontalMargin = 2;
    int weekColumnWidth = 0, gridRightMargin = 0;
    std::vector<int> firstWeekNumbers;
    RECT calendarArea = {};
    BOOL autoDelete = FALSE;
};
