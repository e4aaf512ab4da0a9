#include "ribbon/RibbonPanelMenu.h"

#include <algorithm>

#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/GdiHandle.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCmdUI.h"
#include "ribbon/RibbonPaletteButton.h"
#include "ribbon/RibbonPanel.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroRibbonPanelMenuBar, CVaroPopupMenuBar)
IMPLEMENT_DYNAMIC(CVaroRibbonPanelMenu, CVaroPopupMenu)

BEGIN_MESSAGE_MAP(CVaroRibbonPanelMenuBar, CVaroPopupMenuBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVaroRibbonPanelMenu, CVaroPopupMenu)
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

enum : UINT_PTR
{
    CloseTimer = 1,
    OpenTimer = 2
};

UINT MenuDelay()
{
    UINT delay = 400;
    SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    return std::max<UINT>(delay, 2);
}

} // namespace

// --- Menu bar ---------------------------------------------------------------------------

CVaroRibbonPanelMenuBar::CVaroRibbonPanelMenuBar() = default;

CVaroRibbonPanelMenuBar::~CVaroRibbonPanelMenuBar()
{
    if (ribbonBar && (ribbonBar->keyTipContent == panel || ribbonBar->keyTipContent == category) &&
        ribbonBar->keyTipContent)
        ribbonBar->DeactivateKeyboardFocus(FALSE);
}

void CVaroRibbonPanelMenuBar::ShowPanelCopy(CVaroRibbonPanel* origin)
{
    CObject* made = origin->GetRuntimeClass()->CreateObject();
    ownedPanel.reset(dynamic_cast<CVaroRibbonPanel*>(made));
    if (!ownedPanel) {
        delete made;
        return;
    }
    ownedPanel->CopyFrom(*origin);
    ownedPanel->SetParentMenu(this);
    panel = ownedPanel.get();
    sourcePanel = origin;
    ribbonBar = origin->category ? origin->category->GetRibbonBar() : nullptr;
    menuMode = panel->IsMenuMode();
}

void CVaroRibbonPanelMenuBar::ShowCategoryCopy(CVaroRibbonCategory* origin, SIZE size)
{
    ownedCategory = std::make_unique<CVaroRibbonCategory>();
    ownedCategory->CopyFrom(*origin);
    ownedCategory->SetParentMenu(this);
    category = ownedCategory.get();
    forcedSize = size;
    ribbonBar = origin->GetRibbonBar();
}

void CVaroRibbonPanelMenuBar::ShowElements(CVaroRibbonBar* bar, const std::vector<CVaroBaseRibbonElement*>& elements)
{
    ownedPanel = std::make_unique<CVaroRibbonPanel>();
    ownedPanel->noCaption = TRUE;
    ownedPanel->menuLayout = TRUE;
    ownedPanel->SetParentMenu(this);
    for (CVaroBaseRibbonElement* element : elements) {
        CVaroBaseRibbonElement* copy = CreateElementCopy(*element);
        if (!copy)
            continue;
        copy->SetSourceElement(element);
        // Menu items keep their text beside their picture.
        copy->compactMode = FALSE;
        ownedPanel->Add(copy);
        copy->SetParentRibbonBar(nullptr);
        copy->SetParentMenu(this);
    }
    panel = ownedPanel.get();
    ribbonBar = bar;
    menuMode = TRUE;
}

void CVaroRibbonPanelMenuBar::ShowGallery(CVaroRibbonPaletteButton* gallery)
{
    std::vector<CVaroBaseRibbonElement*> items;
    gallery->CollectMenuItems(items);
    ShowElements(gallery->FindOwningRibbonBar(), items);
    panel->menuLayout = FALSE;
    panel->gallery = gallery;
    menuMode = FALSE;
    forcedSize = gallery->GetMenuSize();
}

BOOL CVaroRibbonPanelMenuBar::IsMainPanelMenu() const
{
    return panel && panel->IsMainPanel();
}

CVaroBaseRibbonElement* CVaroRibbonPanelMenuBar::FindBySource(CVaroBaseRibbonElement* element) const
{
    if (panel)
        return panel->FindBySource(element);
    if (category)
        for (int i = 0; i < category->GetPanelCount(); ++i)
            if (CVaroBaseRibbonElement* found = category->GetPanel(i)->FindBySource(element))
                return found;
    return nullptr;
}

HFONT CVaroRibbonPanelMenuBar::Font() const
{
    return uiGlobals.fontRegular;
}

SIZE CVaroRibbonPanelMenuBar::CalcSize(BOOL)
{
    if (category)
        return forcedSize;
    if (!panel)
        return {10, 10};
    CClientDC dc(this);
    const SelectedObject font(dc, Font());
    if (forcedSize.cx > 0 && forcedSize.cy > 0) {
        panel->Arrange(dc, {0, 0, forcedSize.cx, forcedSize.cy});
        return forcedSize;
    }
    if (panel->gallery && forcedSize.cx > 0) {
        // As many rows as the pictures need.
        panel->Arrange(dc, {0, 0, forcedSize.cx, 0});
        return {forcedSize.cx, panel->rect.bottom - panel->rect.top};
    }
    if (menuMode && panel->widths.empty())
        panel->ComputeWidths(dc, CVaroRibbonPanel::unboundedHeight);
    if (panel->widths.empty())
        return {10, 10};
    panel->stretchLast = quickAccess;
    if (panel->columnLayout && !panel->noCaption && !panel->IsMainPanel() && panel->widths.size() > 1) {
        // The narrowest layout that needs no compact element.
        int height = 0;
        if (CVaroRibbonCategory* owner = panel->category) {
            const int area = owner->GetPanelAreaHeight(dc);
            height = area - 2 * panel->marginY;
        }
        for (int index = static_cast<int>(panel->widths.size()) - 2; index >= 0; --index) {
            panel->Arrange(dc, {0, 0, panel->widths[index] + 2 * panel->marginX, height});
            const BOOL anyCompact = std::any_of(panel->elements.begin(), panel->elements.end(),
                                                [](const auto& element) { return element->compactMode; });
            if (!anyCompact && !panel->IsCollapsed())
                break;
        }
    } else {
        const std::vector<int>& widths = panel->widths;
        int width = quickAccess ? widths.front() + 2 * panel->marginX
                                : (widths.size() > 2 ? widths[1] : widths.front()) + 4 * panel->marginX;
        panel->Arrange(dc, {0, 0, width, CVaroRibbonPanel::unboundedHeight});
    }
    RECT size = panel->GetRect();
    if (panel->IsMenuMode() && !quickAccess && panel->GetCount() > 0) {
        RECT bounds = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const auto& element : panel->elements)
            if (!IsRectEmpty(&element->rect)) {
                bounds.left = std::min(bounds.left, element->rect.left);
                bounds.top = std::min(bounds.top, element->rect.top);
                bounds.right = std::max(bounds.right, element->rect.right);
                bounds.bottom = std::max(bounds.bottom, element->rect.bottom);
            }
        if (bounds.left != INT_MAX)
            return {bounds.right - bounds.left + 2 * panel->marginX, bounds.bottom - bounds.top + 2 * panel->marginY};
    }
    return {size.right - size.left, size.bottom - size.top};
}

void CVaroRibbonPanelMenuBar::AdjustLocations()
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    const SelectedObject font(dc, Font());
    RECT client;
    GetClientRect(&client);
    if (category) {
        category->rect = client;
        category->lastLayoutWidth = -1;
        category->RecalcLayout(dc);
        return;
    }
    if (!panel)
        return;
    RECT area = client;
    if (panel->IsMenuMode())
        InflateRect(&area, -panel->marginX, -panel->marginY);
    panel->Arrange(dc, area);
    if (panel->gallery) {
        UpdateScrollBar();
        panel->OnAfterLayout(dc);
        return;
    }
    if (!panel->IsMenuMode()) {
        InflateRect(&panel->rect, 2, 2);
        panel->rect.bottom += 1;
    }
    panel->OnAfterLayout(dc);
}

void CVaroRibbonPanelMenuBar::DoPaint(HDC target)
{
    RECT client;
    GetClientRect(&client);
    CVaroMemDC buffer(target, m_hWnd);
    const HDC dc = buffer.GetDC();
    const SelectedObject font(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    CVaroVisualManager* look = GetVisualManager();
    if (category) {
        RECT fill = client;
        InflateRect(&fill, 3, 3);
        look->OnFillRibbonCategory(dc, category, fill);
        category->OnDraw(dc);
        return;
    }
    if (!panel)
        return;
    if (CVaroRibbonCategory* owner = panel->category) {
        CVaroRibbonPanelMenuBar* saved = owner->menuBar;
        owner->menuBar = this;
        RECT fill = client;
        InflateRect(&fill, 3, 3);
        look->OnFillRibbonCategory(dc, owner, fill);
        owner->menuBar = saved;
    } else if (quickAccess) {
        look->OnFillRibbonPanelMenuBar(dc, this, client);
    } else {
        look->OnFillBarBackground(dc, this, client, client);
    }
    panel->DoPaint(dc);
}

void CVaroRibbonPanelMenuBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    if (ribbonBar && target) {
        CVaroRibbonCmdUI update;
        update.m_pOther = this;
        if (panel)
            panel->OnUpdateCmdUI(&update, target, disableIfNoHandler);
        if (category)
            category->OnUpdateCmdUI(&update, target, disableIfNoHandler);
    }
    if (keyTipsOnShow && ribbonBar) {
        keyTipsOnShow = FALSE;
        if (category)
            ribbonBar->ShowKeyTips(category, FALSE);
        else if (panel)
            ribbonBar->ShowKeyTips(panel, FALSE);
    }
}

void CVaroRibbonPanelMenuBar::ReleaseOpenDropDown()
{
    CVaroBaseRibbonElement* open = category ? category->FindDroppedDown() : panel ? panel->FindDroppedDown() : nullptr;
    if (open)
        open->ReleasePopupMenu();
}

void CVaroRibbonPanelMenuBar::HandleMove(POINT point)
{
    if ((panel && !panel->IsMenuMode() && panel->FindDroppedDown()) || (category && category->FindDroppedDown()))
        return;
    if (point.x == -1 && point.y == -1) {
        tracking = FALSE;
    } else if (!tracking) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        tracking = TrackMouseEvent(&track);
        if (GetAsyncKeyState(VK_LBUTTON) >= 0) {
            CVaroBaseRibbonElement* pressedOne = category ? nullptr : panel ? panel->FindPressed() : nullptr;
            if (pressedOne) {
                pressedOne->pressed = FALSE;
                pressedOne->Redraw();
            }
        }
    }
    if (!toolTips.GetSafeHwnd() && GetSafeHwnd())
        toolTips.Create(this, !IsMainPanelMenu());
    const BOOL inside = point.x != -1 || point.y != -1;
    toolTips.SetHotElement(!inside ? nullptr : category ? category->HitTest(point, FALSE) : panel ? panel->HitTest(point) : nullptr);
    if (category) {
        category->OnMouseMove(point);
        return;
    }
    if (!panel)
        return;
    const BOOL wasHighlighted = panel->highlighted;
    panel->Highlight(point.x != -1 || point.y != -1, point);
    if (!wasHighlighted)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
}

void CVaroRibbonPanelMenuBar::OnMouseMove(UINT, CPoint point)
{
    HandleMove(point);
}

void CVaroRibbonPanelMenuBar::OnMouseLeave()
{
    POINT cursor;
    GetCursorPos(&cursor);
    RECT window;
    GetWindowRect(&window);
    if (PtInRect(&window, cursor))
        return;
    HandleMove({-1, -1});
    tracking = FALSE;
    if (panel)
        panel->Highlight(FALSE, {-1, -1});
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CVaroRibbonPanelMenuBar::OnLButtonDown(UINT, CPoint point)
{
    ReleaseOpenDropDown();
    HandleMove(point);
    if (category)
        category->OnLButtonDown(point);
    else if (panel)
        panel->OnButtonPress(point);
}

void CVaroRibbonPanelMenuBar::OnLButtonUp(UINT, CPoint point)
{
    const HWND window = m_hWnd;
    if (category)
        category->OnLButtonUp(point);
    else if (panel)
        panel->OnButtonRelease(point);
    if (::IsWindow(window)) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        HandleMove(cursor);
    }
}

void CVaroRibbonPanelMenuBar::OnLButtonDblClk(UINT, CPoint point)
{
    CVaroBaseRibbonElement* under = category ? category->HitTest(point, FALSE) : panel ? panel->HitTest(point) : nullptr;
    if (under)
        under->OnLButtonDblClk(point);
}

void CVaroRibbonPanelMenuBar::OnContextMenu(CWnd*, CPoint point)
{
    if (!contextMenu || !ribbonBar)
        return;
    ReleaseOpenDropDown();
    KillTimer(CloseTimer);
    delayedClose = nullptr;
    POINT client = point;
    ScreenToClient(&client);
    CVaroBaseRibbonElement* under =
        category ? category->HitTest(client, FALSE) : panel ? panel->HitTest(client) : nullptr;
    ribbonBar->ShowContextMenu(this, point.x, point.y, under);
}

void CVaroRibbonPanelMenuBar::OnClickButton(CVaroBaseRibbonElement* element)
{
    element->pressed = element->highlighted = FALSE;
    element->Redraw();
    element->RaiseCommand(TRUE);
    CVaroPopupMenu* popup = dynamic_cast<CVaroPopupMenu*>(GetParent());
    while (popup && popup->GetParentPopupMenu())
        popup = popup->GetParentPopupMenu();
    // Posted: the element and its panel live on until the click is done.
    if (popup)
        popup->PostMessage(WM_CLOSE);
}

void CVaroRibbonPanelMenuBar::OnChangeHighlight(CVaroBaseRibbonElement* element)
{
    if (!panel || !panel->IsMenuMode())
        return;
    CVaroBaseRibbonElement* open = panel->FindDroppedDown();
    if (element == delayedClose) {
        KillTimer(CloseTimer);
        delayedClose = nullptr;
    }
    if (open && open != element) {
        delayedClose = open;
        SetTimer(CloseTimer, MenuDelay(), nullptr);
    }
    KillTimer(OpenTimer);
    delayedOpen = nullptr;
    if (element && element != open && element->HasMenu() && !element->IsDisabled()) {
        delayedOpen = element;
        SetTimer(OpenTimer, MenuDelay() - 1, nullptr);
    }
}

void CVaroRibbonPanelMenuBar::OnTimer(UINT_PTR timer)
{
    KillTimer(timer);
    if (timer == CloseTimer) {
        CVaroBaseRibbonElement* waiting = delayedClose;
        delayedClose = nullptr;
        if (waiting && !(panel && panel->highlightedElement == waiting))
            waiting->ReleasePopupMenu();
    } else if (timer == OpenTimer) {
        CVaroBaseRibbonElement* waiting = delayedOpen;
        delayedOpen = nullptr;
        if (waiting && panel && panel->highlightedElement == waiting && !waiting->IsDroppedDown())
            waiting->OpenPopup();
    }
}

void CVaroRibbonPanelMenuBar::UpdateScrollBar()
{
    RECT client;
    GetClientRect(&client);
    const RECT area = panel->galleryIconArea;
    const RECT place = {area.right, area.top, client.right, area.bottom};
    if (!scrollBar.GetSafeHwnd() && !scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, place, this, 1))
        return;
    scrollBar.MoveWindow(&place);
    SCROLLINFO info = {sizeof info, SIF_ALL | SIF_DISABLENOSCROLL};
    info.nMin = 0;
    info.nMax = std::max(0, panel->scrollMaximum - 1);
    info.nPage = static_cast<UINT>(std::max(0, panel->scrollPage));
    info.nPos = panel->scrollOffset;
    scrollBar.SetScrollInfo(&info, TRUE);
}

void CVaroRibbonPanelMenuBar::ScrollTo(int offset)
{
    if (!panel || !panel->gallery || !panel->ScrollGallery(offset))
        return;
    if (scrollBar.GetSafeHwnd())
        scrollBar.SetScrollPos(panel->scrollOffset);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CVaroRibbonPanelMenuBar::OnVScroll(UINT code, UINT, CScrollBar*)
{
    if (!panel || !panel->gallery)
        return;
    const int line = std::max(1, panel->scrollLine), page = std::max(1, panel->scrollPage);
    int offset = panel->scrollOffset;
    switch (code) {
    case SB_LINEUP:
        offset -= line;
        break;
    case SB_LINEDOWN:
        offset += line;
        break;
    case SB_PAGEUP:
        offset -= page;
        break;
    case SB_PAGEDOWN:
        offset += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info = {sizeof info, SIF_TRACKPOS};
        if (scrollBar.GetScrollInfo(&info, SIF_TRACKPOS))
            offset = info.nTrackPos;
        break;
    }
    case SB_TOP:
        offset = 0;
        break;
    case SB_BOTTOM:
        offset = panel->scrollMaximum;
        break;
    default:
        return;
    }
    ScrollTo(offset);
}

BOOL CVaroRibbonPanelMenuBar::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!panel || !panel->gallery)
        return FALSE;
    const int lines = delta / WHEEL_DELTA;
    for (int i = 0; i < std::abs(lines); ++i)
        OnVScroll(lines > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

LRESULT CVaroRibbonPanelMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (message == WM_NOTIFY && toolTips.OnNotify(lParam, &result))
        return result;
    return CVaroPopupMenuBar::WindowProc(message, wParam, lParam);
}

BOOL CVaroRibbonPanelMenuBar::OnContentKey(UINT key)
{
    if (ribbonBar && ribbonBar->keyTipLevel >= 0 && key != VK_ESCAPE && ribbonBar->HandleKeyTipKey(key))
        return TRUE;
    if (category)
        return FALSE;
    return panel && key != VK_ESCAPE && panel->OnKey(key);
}

// --- Popup ----------------------------------------------------------------------------

CVaroRibbonPanelMenu::CVaroRibbonPanelMenu(CVaroRibbonPanel* panel)
    : CVaroPopupMenu(std::make_unique<CVaroRibbonPanelMenuBar>())
{
    GetRibbonMenuBar()->ShowPanelCopy(panel);
    if (CVaroRibbonBar* bar = GetRibbonMenuBar()->ribbonBar; bar && bar->keyTipLevel >= 0)
        GetRibbonMenuBar()->keyTipsOnShow = GetRibbonMenuBar()->keyTipsShown = TRUE;
}

CVaroRibbonPanelMenu::CVaroRibbonPanelMenu(CVaroRibbonCategory* category, SIZE size)
    : CVaroPopupMenu(std::make_unique<CVaroRibbonPanelMenuBar>())
{
    GetRibbonMenuBar()->ShowCategoryCopy(category, size);
    if (CVaroRibbonBar* bar = GetRibbonMenuBar()->ribbonBar; bar && bar->keyTipLevel >= 0)
        GetRibbonMenuBar()->keyTipsOnShow = GetRibbonMenuBar()->keyTipsShown = TRUE;
}

CVaroRibbonPanelMenu::CVaroRibbonPanelMenu(CVaroRibbonBar* bar, const std::vector<CVaroBaseRibbonElement*>& elements)
    : CVaroPopupMenu(std::make_unique<CVaroRibbonPanelMenuBar>())
{
    GetRibbonMenuBar()->ShowElements(bar, elements);
    if (bar && bar->keyTipLevel >= 0)
        GetRibbonMenuBar()->keyTipsOnShow = GetRibbonMenuBar()->keyTipsShown = TRUE;
}

CVaroRibbonPanelMenu::CVaroRibbonPanelMenu(CVaroRibbonPaletteButton* gallery)
    : CVaroPopupMenu(std::make_unique<CVaroRibbonPanelMenuBar>())
{
    GetRibbonMenuBar()->ShowGallery(gallery);
    if (CVaroRibbonBar* bar = GetRibbonMenuBar()->ribbonBar; bar && bar->keyTipLevel >= 0)
        GetRibbonMenuBar()->keyTipsOnShow = GetRibbonMenuBar()->keyTipsShown = TRUE;
}

CVaroRibbonPanelMenuBar* CVaroRibbonPanelMenu::GetRibbonMenuBar() const
{
    return static_cast<CVaroRibbonPanelMenuBar*>(GetMenuBar());
}

BOOL CVaroRibbonPanelMenu::TakesMouseWheel() const
{
    const CVaroRibbonPanelMenuBar* bar = GetRibbonMenuBar();
    return (bar->panel && bar->panel->gallery) || CVaroPopupMenu::TakesMouseWheel();
}

BOOL CVaroRibbonPanelMenu::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // The popup has the focus; a gallery's pictures scroll in its menu bar.
    CVaroRibbonPanelMenuBar* bar = GetRibbonMenuBar();
    if (bar->panel && bar->panel->gallery)
        return bar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, delta), MAKELPARAM(point.x, point.y)) != 0;
    return CVaroPopupMenu::OnMouseWheel(flags, delta, point);
}

void CVaroRibbonPanelMenu::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!GetRibbonMenuBar()->OnContentKey(key))
        CVaroPopupMenu::OnKeyDown(key, repeat, flags);
}
