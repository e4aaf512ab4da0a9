#pragma once
// The list navigator of a property sheet: one owner-drawn row per page, the
// hot and the active row painted by the look.
#include <windows.h>

#include "classlib/controls/ListBox.h"

class CVaroPropertySheet;

class CVaroPropSheetList : public CListBox
{
    DECLARE_DYNAMIC(CVaroPropSheetList)
public:
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    int hotItem = -1;
    BOOL tracking = FALSE;
    CVaroPropertySheet* sheet = nullptr;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
