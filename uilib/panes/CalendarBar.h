#pragma once
// A popup menu bar that wraps one month calendar, so that a calendar can be
// the content of a popup menu, a torn-off toolbar or a child control. A day
// clicked goes to the calendar menu button that opened it, else as
// WM_COMMAND with the bar's command id to its owner.
#include <windows.h>

#include "classlib/core/OleDateTime.h"
#include "commandbars/PopupMenuBar.h"
#include "panes/Calendar.h"
#include "panes/PickerArchive.h"

class CVaroCalendarMenuButton;

class CVaroCalendarBar : public CVaroPopupMenuBar
{
    DECLARE_DYNCREATE(CVaroCalendarBar)
public:
    // Style bits.
    enum : DWORD
    {
        WeekNumbers = 2,
        MultipleSelection = 4,
        DefaultStyle = 0x1B
    };

    CVaroCalendarBar();
    // Showing the date, reporting with the command id.
    CVaroCalendarBar(const COleDateTime& date, UINT command);
    // A torn-off copy, showing the source's first selected day.
    CVaroCalendarBar(const CVaroCalendarBar& source, UINT command, BOOL multipleSelection);

    virtual BOOL Create(CWnd* parent, DWORD style, UINT id, BOOL multipleSelection = FALSE);
    virtual BOOL CreateControl(CWnd* parent, const RECT& rect, UINT id, BOOL multipleSelection = FALSE,
                               DWORD style = WS_CHILD | WS_VISIBLE);
    void ApplyCalendarStyle(DWORD value, DWORD mask);
    DWORD GetCalendarStyle() const { return calendarStyle; }
    // Replaces the style bits without touching the calendar (before creation).
    void SetCalendarStyle(DWORD style) { calendarStyle = style; }
    CVaroCalendar& GetCalendar() { return calendar; }

    // The calendar's selection changed.
    virtual void OnSelectionChanged();
    // A single day was clicked.
    virtual void OnDateClicked(const COleDateTime& date);
    // The calendar menu button whose popup holds the bar, or null.
    CVaroCalendarMenuButton* GetParentCalendarMenuButton() const;

    CalendarBarRecord ToCalendarBarRecord() const;
    void ApplyCalendarBarRecord(const CalendarBarRecord& record);
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;

    SIZE CalcSize(BOOL vertical) override;
    void AdjustLocations() override {}
    void ShowCommandMessageString(UINT command) override;
    BOOL IsShownInCustomizeList() const override { return TRUE; }

    UINT commandId = 0;
    BOOL notify = TRUE;
    BOOL asControl = FALSE;

protected:
    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void InitCommon();
    void ApplyStyleToCalendar();

    CVaroCalendar calendar;
    DWORD calendarStyle = DefaultStyle;
};
