#include "ribbon/RibbonCategory.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonScale.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonCategory, CObject)

namespace {

constexpr int unlimited = 999;

} // namespace

CVaroRibbonCategory::CVaroRibbonCategory()
{
    tab.category = this;
    tab.parentCategory = this;
}

CVaroRibbonCategory::CVaroRibbonCategory(CVaroRibbonBar* bar, const char* categoryName, UINT smallImagesId,
                                         UINT largeImagesId, SIZE smallImageSize, SIZE largeImageSize)
    : CVaroRibbonCategory()
{
    parentRibbon = bar;
    name = categoryName ? categoryName : "";
    tab.name = name;
    tab.SetParentRibbonBar(bar);
    smallImages.SetImageSize(smallImageSize);
    largeImages.SetImageSize(largeImageSize);
    if (smallImagesId)
        smallImages.Load(smallImagesId);
    if (largeImagesId)
        largeImages.Load(largeImagesId);
}

CVaroRibbonCategory::~CVaroRibbonCategory() = default;

CVaroRibbonPanel* CVaroRibbonCategory::AddPanel(const char* panelName, HICON icon)
{
    auto panel = std::make_unique<CVaroRibbonPanel>(panelName, icon);
    panel->SetParentCategory(this);
    panels.push_back(std::move(panel));
    lastLayoutWidth = -1;
    return panels.back().get();
}

int CVaroRibbonCategory::GetPanelAreaHeight(HDC dc)
{
    int height = 0;
    for (auto& panel : panels)
        height = std::max(height, panel->GetHeight(dc));
    return height + uiGlobals.textHeight + 7;
}

void CVaroRibbonCategory::RecalcLayout(HDC dc)
{
    const int areaHeight = GetPanelAreaHeight(dc);
    for (auto& panel : panels) {
        if (panel->widths.empty()) {
            panel->ComputeWidths(dc, areaHeight);
            lastLayoutWidth = -1;
        }
    }
    for (auto& panel : panels)
        panel->OnBeforeLayout();
    if (panels.empty())
        return;
    if (parentRibbon && parentRibbon->ArePanelsHidden() && !InPopup()) {
        for (auto& panel : panels) {
            panel->Reposition(dc, RECT{});
            panel->OnShow(FALSE);
        }
        lastLayoutWidth = -1;
    } else if (rect.right - rect.left != lastLayoutWidth) {
        lastLayoutWidth = rect.right - rect.left;
        const RECT area = {rect.left + 4, rect.top + 3, rect.right - 4, rect.bottom - 4};
        for (auto& panel : panels)
            panel->chosenWidthIndex = 0;
        int limit = unlimited;
        for (;;) {
            CVaroRibbonPanel* taken = nullptr;
            BOOL allAtLast = TRUE;
            for (auto& panel : panels) {
                const int last = static_cast<int>(panel->widths.size()) - 1;
                if (panel->chosenWidthIndex < last)
                    allAtLast = FALSE;
                if (panel->chosenWidthIndex < limit && panel->chosenWidthIndex < last &&
                    (!taken || panel->CurrentWidth() > taken->CurrentWidth()))
                    taken = panel.get();
            }
            int x = area.left, right = area.left;
            for (auto& panel : panels) {
                panel->Reposition(dc, {x, area.top, x + panel->CurrentWidth() + 2 * panel->marginX, area.bottom});
                right = panel->GetRect().right;
                x = right + 2;
            }
            if (right <= area.right || allAtLast)
                break;
            if (!taken) {
                limit = unlimited;
                continue;
            }
            ++taken->chosenWidthIndex;
            limit = taken->chosenWidthIndex;
        }
    }
    for (auto& panel : panels)
        panel->OnAfterLayout(dc);
}

void CVaroRibbonCategory::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    GetVisualManager()->OnFillRibbonCategory(dc, this, rect);
    for (auto& panel : panels)
        panel->DoPaint(dc);
}

void CVaroRibbonCategory::OnCancelMode()
{
    mousePressed = FALSE;
    for (auto& panel : panels)
        panel->DropHighlightedElement();
}

void CVaroRibbonCategory::OnLButtonDown(POINT point)
{
    mousePressed = TRUE;
    if (CVaroRibbonPanel* panel = FindPanelAt(point))
        panel->OnButtonPress(point);
}

void CVaroRibbonCategory::OnLButtonUp(POINT point)
{
    mousePressed = FALSE;
    if (CVaroRibbonPanel* panel = FindPanelAt(point))
        panel->OnButtonRelease(point);
}

void CVaroRibbonCategory::OnMouseMove(POINT point)
{
    SetHighlightedPanel(FindPanelAt(point), point);
    if (CWnd* host = HostWindow(); host && host->GetSafeHwnd())
        host->UpdateWindow();
}

void CVaroRibbonCategory::SetHighlightedPanel(CVaroRibbonPanel* under, POINT point)
{
    for (auto& panel : panels)
        if (panel.get() != under && panel->highlighted)
            panel->Highlight(FALSE, point);
    if (under)
        under->Highlight(TRUE, point);
}

void CVaroRibbonCategory::OnUpdateCmdUI(CVaroRibbonCmdUI* update, CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (auto& panel : panels)
        panel->OnUpdateCmdUI(update, target, disableIfNoHandler);
}

BOOL CVaroRibbonCategory::OfferControlNotification(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    for (auto& panel : panels)
        if (panel->OfferControlNotification(wParam, lParam, result))
            return TRUE;
    return FALSE;
}

BOOL CVaroRibbonCategory::HasImage(BOOL largeImage, int index) const
{
    return index >= 0 && index < (largeImage ? largeImages : smallImages).GetCount();
}

BOOL CVaroRibbonCategory::DrawElementImage(HDC dc, RECT where, CVaroBaseRibbonElement* element, BOOL largeImage,
                                           BOOL centre, int index)
{
    if (!HasImage(largeImage, index))
        return FALSE;
    if (preparedHighlight != uiGlobals.colorHighlight) {
        smallImages.OnSysColorChange();
        largeImages.OnSysColorChange();
        preparedHighlight = uiGlobals.colorHighlight;
    }
    CVaroToolBarImages& list = largeImage ? largeImages : smallImages;
    const SIZE size = GetImageSize(largeImage);
    POINT at = {where.left, where.top};
    if (centre)
        at = {(where.left + where.right - size.cx) / 2, (where.top + where.bottom - size.cy) / 2};
    CVaroDrawState state;
    if (!list.PrepareDraw(state, RibbonScaleActive() ? size.cx : 0, RibbonScaleActive() ? size.cy : 0))
        return FALSE;
    list.Draw(dc, at.x, at.y, index, FALSE, element && element->IsDisabled());
    list.EndDraw(state);
    return TRUE;
}

SIZE CVaroRibbonCategory::GetImageSize(BOOL largeImage) const
{
    const SIZE size = (largeImage ? largeImages : smallImages).GetImageSize();
    return {RibbonScaled(size.cx), RibbonScaled(size.cy)};
}

void CVaroRibbonCategory::CopyFrom(const CVaroRibbonCategory& from)
{
    name = from.name;
    active = from.active;
    visible = from.visible;
    panels.clear();
    for (const auto& panel : from.panels) {
        CObject* made = panel->GetRuntimeClass()->CreateObject();
        std::unique_ptr<CVaroRibbonPanel> copy(dynamic_cast<CVaroRibbonPanel*>(made));
        if (!copy) {
            delete made;
            continue;
        }
        copy->CopyFrom(*panel);
        copy->SetParentCategory(this);
        panels.push_back(std::move(copy));
    }
    parentRibbon = from.parentRibbon;
    rect = from.rect;
    tab.CopyFrom(from.tab);
    tab.SetSourceElement(const_cast<CVaroRibbonTab*>(&from.tab));
    tab.category = this;
    tab.parentCategory = this;
    spareValues[0] = from.spareValues[0];
    spareValues[1] = from.spareValues[1];
    menuBar = from.menuBar;
    contextColor = from.contextColor;
    contextId = from.contextId;
    from.smallImages.CopyTo(smallImages);
    from.largeImages.CopyTo(largeImages);
    lastLayoutWidth = -1;
}

void CVaroRibbonCategory::OnLayoutDirectionChanged(BOOL rightToLeft)
{
    for (auto& panel : panels)
        panel->OnLayoutDirectionChanged(rightToLeft);
}

void CVaroRibbonCategory::SetActive(BOOL on)
{
    if (active == on)
        return;
    if (parentRibbon && parentRibbon->IsMinimized()) {
        active = on;
        return;
    }
    ShowPanels(TRUE);
    active = on;
    for (auto& panel : panels)
        panel->OnShow(on);
}

void CVaroRibbonCategory::ShowPanels(BOOL show)
{
    if (!parentRibbon)
        return;
    parentRibbon->SetMinimizedState(!show);
    for (auto& panel : panels)
        panel->OnShow(show);
    if (CFrameWnd* frame = VaroGetParentFrame(parentRibbon))
        frame->RecalcLayout();
}

void CVaroRibbonCategory::OpenAsPopup(RECT screen)
{
    if (!parentRibbon || !parentRibbon->IsMinimized())
        return;
    auto* popup = new CVaroRibbonPanelMenu(this, {screen.right - screen.left, screen.bottom - screen.top});
    tab.SetDroppedDown(popup);
    const BOOL rightToLeft = (parentRibbon->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!popup->Create(parentRibbon, rightToLeft ? screen.right : screen.left, screen.top, nullptr, FALSE, TRUE))
        tab.SetDroppedDown(nullptr);
}

CVaroRibbonPanel* CVaroRibbonCategory::FindPanelAt(POINT point) const
{
    for (const auto& panel : panels) {
        const RECT area = panel->GetRect();
        if (PtInRect(&area, point))
            return panel.get();
    }
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonCategory::HitTest(POINT point, BOOL checkCaption) const
{
    CVaroRibbonPanel* panel = FindPanelAt(point);
    return panel ? panel->HitTest(point, checkCaption) : nullptr;
}

CVaroRibbonPanel* CVaroRibbonCategory::FindPanelOf(const CVaroBaseRibbonElement* element) const
{
    for (const auto& panel : panels)
        if (panel->Contains(element))
            return panel.get();
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonCategory::FindByID(UINT command, BOOL visibleOnly) const
{
    if (!visibleOnly)
        for (const auto& element : looseElements)
            if (CVaroBaseRibbonElement* found = element->FindByID(command))
                return found;
    for (const auto& panel : panels)
        if (CVaroBaseRibbonElement* found = panel->FindByID(command))
            return found;
    return nullptr;
}

void CVaroRibbonCategory::CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) const
{
    for (const auto& panel : panels)
        panel->CollectByID(command, found);
    for (const auto& element : looseElements)
        element->CollectByID(command, found);
}

void CVaroRibbonCategory::CollectElements(std::vector<CVaroBaseRibbonElement*>& found) const
{
    for (const auto& panel : panels)
        panel->CollectElements(found);
    for (const auto& element : looseElements)
        found.push_back(element.get());
}

CVaroBaseRibbonElement* CVaroRibbonCategory::FindDroppedDown() const
{
    for (const auto& panel : panels)
        if (CVaroBaseRibbonElement* found = panel->FindDroppedDown())
            return found;
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonCategory::GetParentMenuOwner()
{
    if (!menuBar || !menuBar->GetSafeHwnd())
        return parentMenuOwner;
    auto* popup = dynamic_cast<CVaroPopupMenu*>(menuBar->GetParent());
    auto* owner = popup ? dynamic_cast<CVaroBaseRibbonElement*>(popup->GetParentRibbonElement()) : nullptr;
    return owner ? owner : parentMenuOwner;
}

void CVaroRibbonCategory::SetParentMenu(CVaroRibbonPanelMenuBar* bar)
{
    menuBar = bar;
    for (auto& panel : panels)
        panel->SetParentMenu(bar);
}

CWnd* CVaroRibbonCategory::HostWindow() const
{
    if (menuBar)
        return menuBar;
    return parentRibbon;
}
