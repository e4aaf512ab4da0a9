#pragma once
// A line between ribbon elements: vertical between panel columns, horizontal
// in menus, a short strip in the quick access toolbar.
#include "ribbon/RibbonBaseElement.h"

class CVaroRibbonSeparator : public CVaroBaseRibbonElement
{
    DECLARE_DYNCREATE(CVaroRibbonSeparator)
public:
    explicit CVaroRibbonSeparator(BOOL horizontalLine = FALSE);

    // TRUE draws a horizontal line, FALSE a vertical one.
    BOOL horizontal = FALSE;

    SIZE GetRegularSize(HDC) override { return {4, 4}; }
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    int AddToListBox(CListBox* list, BOOL deep) override;
    void DrawInList(HDC dc, const std::string& text, int textOffset, RECT rect, BOOL selected,
                    BOOL highlighted) override;
    void OnDraw(HDC dc) override;
    BOOL IsTabStop() const override { return FALSE; }
};
