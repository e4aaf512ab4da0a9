#include "ribbon/RibbonContextCaption.h"

#include "ribbon/RibbonBar.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroRibbonContextCaption, CVaroBaseRibbonElement)

CVaroRibbonContextCaption::CVaroRibbonContextCaption(const char* contextName, UINT contextId, int color)
    : contextColor(color)
{
    name = contextName ? contextName : "";
    data = contextId;
}

SIZE CVaroRibbonContextCaption::GetRegularSize(HDC dc)
{
    SIZE text = {};
    GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &text);
    return {text.cx + 12, text.cy + 4};
}

void CVaroRibbonContextCaption::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    const COLORREF textColor = GetVisualManager()->OnFillRibbonContextCaption(dc, this);
    const COLORREF old = textColor == (COLORREF)-1 ? CLR_INVALID : SetTextColor(dc, textColor);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT text = rect;
    InflateRect(&text, -4, 0);
    DrawTextA(dc, name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    if (old != CLR_INVALID)
        SetTextColor(dc, old);
}

void CVaroRibbonContextCaption::OnLButtonUp(POINT)
{
    if (CVaroRibbonBar* bar = GetRibbonBar())
        bar->ActivateContextCategory(GetContextID());
}
