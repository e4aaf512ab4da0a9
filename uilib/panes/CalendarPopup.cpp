#include "panes/CalendarPopup.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/ToolBar.h"
#include "docking/BaseControlBar.h"
#include "panes/CalendarMenuButton.h"

IMPLEMENT_DYNAMIC(CCalendarPopup, CVaroPopupMenu)

BEGIN_MESSAGE_MAP(CCalendarPopup, CVaroPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT barId = 1;
// Tooltips and fly-by (CBRS_TOOLTIPS, CBRS_FLYBY).
constexpr DWORD tooltipStyles = 0x30;
constexpr DWORD barStyleBits = WS_CHILD | VARO_CBRS_GRIPPER | VARO_CBRS_HIDE_INPLACE | tooltipStyles;
// Week numbers and multiple selection off inside the popup.
constexpr DWORD popupCalendarStyle = 0x18;

} // namespace

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT command)
    : calendarBar(std::make_unique<CVaroCalendarBar>(date, command))
{
}

BOOL CCalendarPopup::Create(CWnd* parent, int x, int y, HMENU menu, BOOL, BOOL ownMessageWindow)
{
    return CVaroPopupMenu::Create(parent, x, y, menu, TRUE, ownMessageWindow);
}

int CCalendarPopup::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroToolBar::IsCustomizeMode() && !allowedInCustomizeMode)
        return -1;
    // The window alone: the calendar bar is made here, not as a menu's items.
    if (CWnd::OnCreate(create) == -1)
        return -1;
    calendarBar->SetCalendarStyle(popupCalendarStyle);
    const BOOL visibleAtOnce = animationDone || CVaroToolBar::IsCustomizeMode();
    if (!calendarBar->Create(this, barStyleBits | (visibleAtOnce ? WS_VISIBLE : 0), barId, FALSE))
        return -1;
    calendarBar->SetOwner(GetParent());
    calendarBar->SetBarStyle((calendarBar->GetBarStyle() | tooltipStyles) &
                             ~(VARO_CBRS_GRIPPER | VARO_CBRS_BORDER_ANY));
    return 0;
}

CVaroToolBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* frame, UINT id, const std::string& name)
{
    auto* button = dynamic_cast<CVaroCalendarMenuButton*>(parentButton);
    if (!button || !frame)
        return nullptr;
    auto bar = std::make_unique<CVaroCalendarBar>(*calendarBar, button->id, FALSE);
    if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_GRIPPER | VARO_CBRS_HIDE_INPLACE, id, FALSE))
        return nullptr;
    bar->SetWindowText(name.c_str());
    bar->SetBarStyle(bar->GetBarStyle() | tooltipStyles);
    bar->EnableDocking(VARO_CBRS_ALIGN_ANY);
    return bar.release();
}
