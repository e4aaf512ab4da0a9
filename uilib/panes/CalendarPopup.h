#pragma once
// The popup of a calendar menu button: a popup menu whose bar is a calendar
// bar showing the button's date. Torn off, it leaves a calendar bar with the
// button's command.
#include <windows.h>

#include <memory>

#include "classlib/core/OleDateTime.h"
#include "commandbars/PopupMenu.h"
#include "panes/CalendarBar.h"

class CCalendarPopup : public CVaroPopupMenu
{
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT command);

    // The lock argument is always TRUE: the calendar is never customised.
    BOOL Create(CWnd* parent, int x, int y, HMENU menu, BOOL lockedBar = TRUE, BOOL ownMessageWindow = FALSE) override;
    CVaroPopupMenuBar* GetMenuBar() const override { return calendarBar.get(); }
    CVaroCalendarBar* GetCalendarBar() const { return calendarBar.get(); }
    CVaroToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name) override;

    BOOL allowedInCustomizeMode = FALSE;

protected:
    int OnCreate(LPCREATESTRUCTA create);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CVaroCalendarBar> calendarBar;
};
