#include "panes/CalendarMenuButton.h"

#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "panes/CalendarBar.h"
#include "panes/CalendarPopup.h"

IMPLEMENT_DYNCREATE(CVaroCalendarMenuButton, CVaroToolbarMenuButton)

CVaroCalendarMenuButton::CVaroCalendarMenuButton() : date(COleDateTime::GetCurrentTime())
{
    dropDown = TRUE;
}

CVaroCalendarMenuButton::CVaroCalendarMenuButton(UINT command, const char* label, int imageIndex)
    : CVaroToolbarMenuButton(command, nullptr, imageIndex, label), date(COleDateTime::GetCurrentTime())
{
    dropDown = TRUE;
}

void CVaroCalendarMenuButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarMenuButton::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CVaroCalendarMenuButton*>(&other)) {
        date = source->date;
        std::copy(std::begin(source->values), std::end(source->values), std::begin(values));
    }
}

void CVaroCalendarMenuButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL horizontalBar,
                                     BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    dropDown = !inMenu;
    CVaroToolbarMenuButton::OnDraw(dc, area, images, horizontalBar, customizeMode, highlighted, drawBorder,
                                   grayDisabled);
}

BOOL CVaroCalendarMenuButton::OnClick(CWnd* parent, BOOL delayed)
{
    // The whole button opens (or closes) the calendar: there is no command part.
    const BOOL savedDropDown = dropDown, savedMenuOnly = menuOnly;
    dropDown = FALSE;
    menuOnly = TRUE;
    const BOOL handled = CVaroToolbarMenuButton::OnClick(parent, delayed);
    dropDown = savedDropDown;
    menuOnly = savedMenuOnly;
    if (parent && parent->m_hWnd) {
        RECT area = rect;
        InflateRect(&area, 4, 4);
        parent->RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return handled;
}

void CVaroCalendarMenuButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarMenuButton::OnParentChanged(parent);
    parentWindow = parent;
    if (dynamic_cast<CVaroMenuBar*>(parent) || dynamic_cast<CVaroPopupMenuBar*>(parent))
        showText = TRUE;
    if (dynamic_cast<CVaroPopupMenuBar*>(parent))
        inMenu = TRUE;
    // The bar sizes the button before drawing it: the arrow must be counted then.
    dropDown = !inMenu;
}

int CVaroCalendarMenuButton::DrawInCustomizeList(HDC dc, RECT rect, BOOL selected)
{
    const UINT command = id;
    id = 0;
    const int width = CVaroToolbarMenuButton::DrawInCustomizeList(dc, rect, selected);
    id = command;
    return width;
}

CVaroPopupMenu* CVaroCalendarMenuButton::CreatePopupMenuObject()
{
    return new CCalendarPopup(date, id);
}

void CVaroCalendarMenuButton::StoreDate(const COleDateTime& picked, BOOL notify)
{
    date = picked;
    if (parentWindow && parentWindow->m_hWnd) {
        const RECT area = rect;
        parentWindow->InvalidateRect(&area);
    }
    if (!notify)
        return;
    for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(id))
        if (auto* twin = dynamic_cast<CVaroCalendarMenuButton*>(button); twin && twin != this)
            twin->StoreDate(picked, FALSE);
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
        if (auto* calendarBar = dynamic_cast<CVaroCalendarBar*>(bar); calendarBar && calendarBar->commandId == id)
            calendarBar->GetCalendar().PickDay(picked);
}

ArchiveButton CVaroCalendarMenuButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarMenuButton::ToArchive();
    archived.kind = ArchiveButtonKind::CalendarMenu;
    std::copy(std::begin(values), std::end(values), std::begin(archived.calendarValues));
    return archived;
}

void CVaroCalendarMenuButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarMenuButton::FromArchive(archived);
    std::copy(std::begin(archived.calendarValues), std::end(archived.calendarValues), std::begin(values));
    // The date is not saved: a twin gives its own.
    for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(id))
        if (auto* twin = dynamic_cast<CVaroCalendarMenuButton*>(button); twin && twin != this)
            date = twin->date;
}
