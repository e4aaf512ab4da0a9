#include "ribbon/RibbonApplicationButton.h"

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonMainPanel.h"
#include "ribbon/RibbonPanelMenu.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonApplicationButton, CVaroRibbonButton)

namespace {

CVaroRibbonMainPanel* MainPanelOf(const CVaroRibbonBar* bar)
{
    if (!bar || !bar->mainCategory || bar->mainCategory->GetPanelCount() == 0)
        return nullptr;
    return dynamic_cast<CVaroRibbonMainPanel*>(bar->mainCategory->GetPanel(0));
}

} // namespace

BOOL CVaroRibbonApplicationButton::HasMenu() const
{
    return MainPanelOf(FindOwningRibbonBar()) != nullptr || CVaroRibbonButton::HasMenu();
}

void CVaroRibbonApplicationButton::OpenPopup()
{
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    CVaroRibbonMainPanel* panel = MainPanelOf(bar);
    if (!panel) {
        CVaroRibbonButton::OpenPopup();
        return;
    }
    if (!bar->GetSafeHwnd())
        return;
    panel->mainButton = this;
    auto* popup = new CVaroRibbonPanelMenu(panel);
    POINT at = {rect.left, rect.bottom};
    bar->ClientToScreen(&at);
    SetDroppedDown(popup);
    if (!popup->Create(bar, at.x, at.y, nullptr, FALSE, TRUE))
        SetDroppedDown(nullptr);
}

void CVaroRibbonApplicationButton::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    GetVisualManager()->OnDrawRibbonApplicationButton(dc, this);
    const SIZE image = GetImageSize(1);
    const int x = (rect.left + rect.right - image.cx) / 2, y = (rect.top + rect.bottom - image.cy) / 2;
    DrawImage(dc, 1, {x, y, x + image.cx, y + image.cy});
}

RECT CVaroRibbonApplicationButton::PlaceKeyTip(HDC dc, BOOL)
{
    const SIZE size = MeasureKeyTip(dc);
    if ((size.cx == 0 && size.cy == 0) || IsRectEmpty(&rect))
        return {};
    const int x = (rect.left + rect.right - size.cx) / 2, y = (rect.top + rect.bottom - size.cy) / 2;
    return {x, y, x + size.cx, y + size.cy};
}

BOOL CVaroRibbonApplicationButton::OnKey(BOOL)
{
    if (disabled)
        return FALSE;
    if (CVaroRibbonBar* bar = FindOwningRibbonBar())
        bar->HideKeyTips();
    OpenPopup();
    return FALSE;
}
