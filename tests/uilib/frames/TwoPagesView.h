#pragma once
// A two-page document for print preview tests: each page its colour with a
// black top-left quarter, drawn by the same code on the screen and on the
// printer. Tests keep it on the stack, so its window never deletes it.
#include "classlib/docview/View.h"
#include "classlib/docview/PreviewView.h"
#include "classlib/gdi/DC.h"

inline const COLORREF pageColours[] = {RGB(200, 0, 0), RGB(0, 0, 200)};

class CTwoPages : public CView
{
public:
    void OnDraw(CDC* dc) override
    {
        dc->FillSolidRect(&area, pageColours[page - 1]);
        dc->FillSolidRect(area.left, area.top, area.Width() / 2, area.Height() / 2, RGB(0, 0, 0));
    }
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(2);
        return TRUE;
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        page = info->m_nCurPage;
        area = info->m_rectDraw;
        OnDraw(dc);
    }
    void PostNcDestroy() override {}

    UINT page = 1;
    CRect area;
};
