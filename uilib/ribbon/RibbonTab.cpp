#include "ribbon/RibbonTab.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonTab, CVaroBaseRibbonElement)

BOOL CVaroRibbonTab::IsFocusedTab() const
{
    if (tabFocused)
        return TRUE;
    CVaroRibbonBar* bar = category ? category->GetRibbonBar() : nullptr;
    return bar && category->IsActive() && bar->GetSafeHwnd() && ::GetFocus() == bar->GetSafeHwnd() &&
           bar->keyTipLevel >= 0 && !bar->quickAccessToolbar.FindDroppedDown() &&
           !(bar->applicationButton && bar->applicationButton->IsDroppedDown());
}

std::string CVaroRibbonTab::GetToolTipText() const
{
    if (!truncated || !category)
        return {};
    std::string text = category->GetName();
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

void CVaroRibbonTab::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroBaseRibbonElement::CopyFrom(from);
    if (const auto* other = dynamic_cast<const CVaroRibbonTab*>(&from)) {
        truncated = other->truncated;
        spare = other->spare;
    }
}

RECT CVaroRibbonTab::TextArea(HDC dc) const
{
    RECT measured = {};
    const std::string& text = category ? category->GetName() : name;
    DrawTextA(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    const int free = (rect.right - rect.left) - (measured.right - measured.left);
    const int margin = std::max(4, free / 2);
    RECT area = rect;
    InflateRect(&area, -margin, 0);
    OffsetRect(&area, 0, 3);
    return area;
}

void CVaroRibbonTab::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect) || !category)
        return;
    const COLORREF color = GetVisualManager()->OnDrawRibbonCategoryTab(dc, this, category->IsActive() || droppedDown);
    RECT text = TextArea(dc);
    const COLORREF old = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, category->GetName().c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, old);
}

RECT CVaroRibbonTab::PlaceKeyTip(HDC dc, BOOL)
{
    const SIZE size = MeasureKeyTip(dc);
    if ((size.cx == 0 && size.cy == 0) || IsRectEmpty(&rect))
        return {};
    const RECT text = TextArea(dc);
    const int x = (text.left + text.right - size.cx) / 2;
    const int y = rect.bottom - 2;
    return {x, y, x + size.cx, y + size.cy};
}

BOOL CVaroRibbonTab::OnKey(BOOL)
{
    CVaroRibbonBar* bar = category ? category->GetRibbonBar() : nullptr;
    if (disabled || !bar)
        return FALSE;
    bar->SetActiveCategory(category);
    if (!bar->IsMinimized())
        bar->ShowKeyTips(category, FALSE);
    return FALSE;
}

void CVaroRibbonTab::OnLButtonDown(POINT)
{
    if (CVaroRibbonBar* bar = category ? category->GetRibbonBar() : nullptr)
        bar->SetActiveCategory(category);
}

void CVaroRibbonTab::OnLButtonDblClk(POINT)
{
    CVaroRibbonBar* bar = category ? category->GetRibbonBar() : nullptr;
    if (!bar)
        return;
    if (bar->IsMinimized()) {
        if (droppedDown)
            ReleasePopupMenu();
        category->ShowPanels(TRUE);
    } else {
        category->ShowPanels(FALSE);
    }
    if (CFrameWnd* frame = VaroGetParentFrame(bar))
        frame->RecalcLayout();
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
