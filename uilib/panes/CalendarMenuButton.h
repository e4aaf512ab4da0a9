#pragma once
// A toolbar or menu button that holds a date and opens a calendar in a
// popup (CCalendarPopup) to pick it. A click anywhere on the button opens
// (or closes) the popup; choosing a day stores it in the button, passes it
// to every button and calendar bar of the same command, then runs the command.
#include <windows.h>

#include "classlib/core/OleDateTime.h"
#include "commandbars/ToolbarMenuButton.h"

class CVaroCalendarMenuButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CVaroCalendarMenuButton)
public:
    CVaroCalendarMenuButton();
    CVaroCalendarMenuButton(UINT command, const char* label, int imageIndex = -1);

    void CopyFrom(const CVaroToolbarButton& other) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    BOOL OnClick(CWnd* parent, BOOL delayed) override;
    void OnParentChanged(CWnd* parent) override;
    int DrawInCustomizeList(HDC dc, RECT rect, BOOL selected) override;
    CVaroPopupMenu* CreatePopupMenuObject() override;
    BOOL HasOwnPopupContent() const override { return TRUE; }
    ArchiveButton ToArchive() const override;
    // Takes the date of a twin (same command).
    void FromArchive(const ArchiveButton& archived) override;

    virtual void StoreDate(const COleDateTime& picked, BOOL notify);
    const COleDateTime& GetDate() const { return date; }

    COleDateTime date;
    // Kept in the saved form in order; nothing reads them.
    int values[4] = {-1, -1, -1, 0};
    CWnd* parentWindow = nullptr;
};
