#include "panes/OutlookWnd.h"

#include <algorithm>
#include <cstdlib>

#include "classlib/gdi/PaintDC.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/docview/View.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/windows/CmdUI.h"
#include "commandbars/OutlookButton.h"
#include "commandbars/ToolbarButton.h"
#include "docking/DockingCBWrapper.h"
#include "docking/DockManager.h"
#include "frames/FrameImpl.h"
#include "panes/OutlookBar.h"
#include "panes/OutlookBarPane.h"
#include "panes/OutlookOptionsDlg.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/MenuImages.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroOutlookWnd, CVaroBaseTabWnd)

BEGIN_MESSAGE_MAP(CVaroOutlookWnd, CVaroBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

// Pixels a page moves per step of the sliding page switch.
constexpr int animationStep = 30;
constexpr int splitterHeight = 8;
// Kept at the right end of a detachable page's button for its gripper.
constexpr int gripperWidth = 11;



void MoveWindowTo(CWnd* window, const RECT& rect)
{
    window->SetWindowPos(nullptr, rect.left, rect.top, RectWidth(rect), RectHeight(rect),
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CVaroOutlookWnd::CVaroOutlookWnd() : toolBar(this)
{
}

CVaroOutlookWnd::~CVaroOutlookWnd() = default;

BOOL CVaroOutlookWnd::Create(const RECT& rect, CWnd* parent, UINT id)
{
    const std::string windowClass = uiGlobals.RegisterWindowClass("Varo:Outlook");
    if (!CWnd::Create(windowClass.c_str(), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                      parent, id))
        return FALSE;
    SetTabsHeight();
    return TRUE;
}

int CVaroOutlookWnd::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroBaseTabWnd::OnCreate(create) == -1)
        return -1;
    const struct
    {
        CVaroOutlookSrcrollButton& button;
        int glyph;
    } scrollButtonsToMake[] = {{scrollUp, CVaroMenuImages::ArrowUpLarge}, {scrollDown, CVaroMenuImages::ArrowDownLarge}};
    for (const auto& made : scrollButtonsToMake) {
        if (!made.button.Create("", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
            return -1;
        made.button.SetStdImage(made.glyph);
        made.button.SetAutoRepeatInterval(100);
    }
    if (!toolBar.CreateEx(this, 0x800, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM |
                                           VARO_CBRS_HIDE_INPLACE | VARO_CBRS_GRIPPER,
                          RECT{}, 0xE800))
        return -1;
    toolBar.SetBarStyle(toolBar.GetBarStyle() & ~(VARO_CBRS_GRIPPER | VARO_CBRS_BORDER_ANY));
    toolBar.SetOwner(this);
    return 0;
}

void CVaroOutlookWnd::OnSize(UINT type, int cx, int cy)
{
    CVaroBaseTabWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

CVaroOutlookBar* CVaroOutlookWnd::GetParentBar() const
{
    return m_hWnd ? dynamic_cast<CVaroOutlookBar*>(GetParent()) : nullptr;
}

BOOL CVaroOutlookWnd::IsPaneLayout() const
{
    const CVaroOutlookBar* bar = GetParentBar();
    return bar && bar->IsPaneLayout();
}

// --- Layout -------------------------------------------------------------------

SIZE CVaroOutlookWnd::ToolbarImageSize() const
{
    return toolbarImages.GetSafeHandle() ? toolbarImageSize : imageSize;
}

int CVaroOutlookWnd::ToolBarHeight() const
{
    if (!IsPaneLayout())
        return 0;
    const int height = ToolbarImageSize().cy;
    return height == 0 ? 28 : height + 12;
}

void CVaroOutlookWnd::LayoutFromWithin()
{
    layoutInProgress = TRUE;
    RecalcLayout();
    layoutInProgress = FALSE;
}

void CVaroOutlookWnd::RecalcLayout()
{
    if (!m_hWnd || tabsHeight == 0)
        return;
    const int H = tabsHeight;
    const int toolBarHeight = ToolBarHeight();
    const BOOL paneLayout = IsPaneLayout();
    for (CVaroOutlookSrcrollButton* button : {&scrollUp, &scrollDown})
        if (button->m_hWnd)
            button->SendMessage(WM_CANCELMODE);

    RECT layout;
    GetClientRect(&layout);
    InflateRect(&layout, -(borderWidth + 1), -(borderWidth + 1));
    pageArea = layout;
    const int visible = GetVisibleTabsNum();
    const BOOL hideButtons = ButtonsHidden();
    int startY = layout.top;
    if (paneLayout) {
        // Until the user chooses a count (-1) every visible page gets a large
        // button as far as they fit: pages are added one by one after the
        // bar's first layout, and a count taken then would stay at one.
        if (paneButtonCount != -1 && visible < paneButtonCount)
            paneButtonCount = visible;
        maxPaneButtons = std::min(std::max(0, (RectHeight(layout) - H - toolBarHeight) / (2 * H)), visible);
        const int shown = std::max(0, ShownPaneButtons());
        captionRect = {layout.left, layout.top + 3, layout.right, layout.top + 2 * tabTextMargin + uiGlobals.textHeight};
        startY = layout.bottom - H * shown - toolBarHeight;
        splitterRect = {layout.left, startY - splitterHeight, layout.right, startY};
        pageArea.top = captionRect.bottom;
        pageArea.bottom = startY - splitterHeight;
    } else {
        SetRectEmpty(&captionRect);
        SetRectEmpty(&splitterRect);
        if (!hideButtons)
            InflateRect(&pageArea, 0, -1);
    }
    if (!hideButtons)
        PlaceButtons(layout, startY, toolBarHeight, paneLayout);
    if (scrollButtons && !paneLayout && activeTab >= 0) {
        int lastVisible = -1;
        GetLastVisibleTab(lastVisible);
        if (activeTab == lastVisible) {
            pageArea.bottom -= H;
            if (scrollDown.m_hWnd)
                scrollDown.SetWindowPos(nullptr, layout.right - H, layout.bottom - H, 0, 0,
                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    MovePages();
    if (visible > 0 || paneLayout) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        if (paneLayout) {
            toolBar.SetWindowPos(nullptr, layout.left, layout.bottom - toolBarHeight, RectWidth(layout), toolBarHeight,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            RebuildToolBar();
            return;
        }
    } else {
        ShowWindow(SW_HIDE);
    }
    toolBar.ShowWindow(SW_HIDE);
    for (CVaroOutlookSrcrollButton* button : {&scrollUp, &scrollDown})
        if (button->m_hWnd)
            button->RedrawWindow();
    if (CWnd* parent = GetParent())
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CVaroOutlookWnd::PlaceButtons(const RECT& layout, int y, int toolBarHeight, BOOL paneLayout)
{
    const int H = tabsHeight;
    const int count = GetTabsNum();
    int visibleAfterActive = 0;
    for (int i = activeTab + 1; i < count; ++i)
        visibleAfterActive += tabs[i]->visible ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        CVaroTabInfo& tab = *tabs[i];
        if (!tab.visible) {
            SetRectEmpty(&tab.rect);
            continue;
        }
        tab.rect = {layout.left, y, layout.right + 1, y + H};
        if (paneLayout && y >= layout.bottom - toolBarHeight)
            SetRectEmpty(&tab.rect);
        if (scrollButtons && !paneLayout && (i == activeTab || i == activeTab + 1)) {
            tab.rect.right -= H;
            CVaroOutlookSrcrollButton& button = i == activeTab ? scrollUp : scrollDown;
            if (button.m_hWnd)
                button.SetWindowPos(nullptr, tab.rect.right, tab.rect.top, H, H, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (!paneLayout && i == activeTab) {
            pageArea.top = tab.rect.bottom;
            y = layout.bottom - H * visibleAfterActive + 1;
            pageArea.bottom = y - 1;
        } else {
            y += H;
        }
    }
}

void CVaroOutlookWnd::MovePages()
{
    for (const auto& tab : tabs) {
        CWnd* window = tab->window;
        if (!tab->visible || !window || !window->m_hWnd)
            continue;
        CVaroOutlookBarPane* pane = nullptr;
        if (auto* wrapper = dynamic_cast<CVaroDockingCBWrapper*>(window))
            pane = dynamic_cast<CVaroOutlookBarPane*>(wrapper->GetWrappedWnd());
        if (pane) {
            pane->pageAreaSize = {RectWidth(pageArea), RectHeight(pageArea)};
            pane->layoutInProgress = layoutInProgress;
        }
        MoveWindowTo(window, pageArea);
        if (pane)
            pane->layoutInProgress = FALSE;
    }
}

// --- Page buttons and tab areas -----------------------------------------------------

void CVaroOutlookWnd::GetTabArea(RECT& first, RECT& second) const
{
    SetRectEmpty(&first);
    SetRectEmpty(&second);
    BOOL inSecond = FALSE;
    for (const auto& tab : tabs) {
        if (IsRectEmpty(&tab->rect))
            continue;
        if (IsRectEmpty(&first)) {
            first = tab->rect;
        } else if (!inSecond && tab->rect.top == first.bottom) {
            first.bottom = tab->rect.bottom;
        } else if (!inSecond) {
            inSecond = TRUE;
            second = tab->rect;
        } else {
            second.bottom += RectHeight(tab->rect);
        }
    }
    if (m_hWnd) {
        for (RECT* area : {&first, &second})
            if (!IsRectEmpty(area))
                MapWindowPoints(nullptr, reinterpret_cast<POINT*>(area), 2);
    }
}

BOOL CVaroOutlookWnd::IsPtInTabArea(CPoint point) const
{
    RECT first, second;
    GetTabArea(first, second);
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    return PtInRect(&first, screen) || PtInRect(&second, screen);
}

CWnd* CVaroOutlookWnd::FindTargetWnd(CPoint point)
{
    for (const auto& tab : tabs)
        if (tab->visible && PtInRect(&tab->rect, point))
            return nullptr;
    return GetParent();
}

// --- Switching pages -------------------------------------------------------------

BOOL CVaroOutlookWnd::SetActiveTab(int index)
{
    if (!IsValidTab(index))
        return FALSE;
    if (index == activeTab)
        return TRUE;
    CVaroOutlookBar* bar = GetParentBar();
    const BOOL animate = highlightedTab >= 0 && highlightedTab == pressedTab && enableAnimation && !IsPaneLayout() &&
                         bar && bar->AllowPageSwitchAnimation(index) && !uiGlobals.isRemoteSession;
    const int previous = activeTab;
    CWnd* oldWindow = IsValidTab(previous) ? tabs[previous]->window : nullptr;
    activeTab = index;
    CWnd* window = tabs[index]->window;
    if (!window)
        return FALSE;
    if (animate && oldWindow && oldWindow->m_hWnd) {
        SwitchAnimated(previous, index);
        if (bar)
            bar->OnActivePageChanged(index);
        window->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    } else {
        if (oldWindow && oldWindow->m_hWnd && oldWindow != window)
            oldWindow->ShowWindow(SW_HIDE);
        RecalcLayout();
        if (window->m_hWnd) {
            window->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            const BOOL suspended = CVaroDockManager::layoutSuspended;
            CVaroDockManager::layoutSuspended = TRUE;
            window->SetWindowPos(nullptr, pageArea.left, pageArea.top, RectWidth(pageArea) + 1, RectHeight(pageArea),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
            MoveWindowTo(window, pageArea);
            CVaroDockManager::layoutSuspended = suspended;
        }
    }
    if (bar && bar->GetCaptionFromTab()) {
        bar->SetWindowText(tabs[index]->label.c_str());
        CWnd* framed = bar->IsDocked() || !bar->GetParent() ? static_cast<CWnd*>(bar) : bar->GetParent();
        framed->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (previous >= 0 && window->m_hWnd) {
        if (auto* view = dynamic_cast<CView*>(window)) {
            if (CFrameWnd* frame = VaroGetParentFrame(view))
                frame->SetActiveView(view);
        } else {
            window->SetFocus();
        }
    }
    FireChangeActiveTab(index);
    return TRUE;
}

void CVaroOutlookWnd::SwitchAnimated(int oldIndex, int newIndex)
{
    CWnd* oldWindow = tabs[oldIndex]->window;
    const int step = newIndex < oldIndex ? animationStep : -animationStep;
    RECT oldRect;
    oldWindow->GetWindowRect(&oldRect);
    ScreenToClient(&oldRect);
    const int steps = std::abs(RectHeight(oldRect) / step);
    const BOOL hadScrollButtons = scrollButtons;
    const BOOL upEnabled = scrollUp.m_hWnd && scrollUp.IsWindowEnabled();
    const BOOL downEnabled = scrollDown.m_hWnd && scrollDown.IsWindowEnabled();
    if (hadScrollButtons) {
        scrollButtons = FALSE;
        scrollUp.ShowWindow(SW_HIDE);
        scrollDown.ShowWindow(SW_HIDE);
        for (int i : {oldIndex, oldIndex + 1})
            if (IsValidTab(i) && !IsRectEmpty(&tabs[i]->rect))
                tabs[i]->rect.right += tabsHeight;
    }
    ModifyStyle(WS_CLIPCHILDREN, 0);
    const BOOL suspended = CVaroDockManager::layoutSuspended;
    CVaroDockManager::layoutSuspended = TRUE;
    {
        CClientDC clientDC(this);
        const HDC client = clientDC.GetSafeHdc();
        const HGDIOBJ oldFont = SelectObject(client, uiGlobals.fontRegular);
        SetBkMode(client, TRANSPARENT);
        const int first = std::min(oldIndex, newIndex) + 1;
        const int last = std::max(oldIndex, newIndex);
        for (int i = 0; i < steps; ++i) {
            if (step < 0)
                oldRect.top += animationStep;
            else
                oldRect.bottom -= animationStep;
            MoveWindowTo(oldWindow, oldRect);
            RECT band = {};
            for (int t = first; t <= last; ++t) {
                if (IsRectEmpty(&tabs[t]->rect))
                    continue;
                OffsetRect(&tabs[t]->rect, 0, step);
                DrawPageButton(client, t, FALSE);
                UnionRect(&band, &band, &tabs[t]->rect);
            }
            if (!IsRectEmpty(&band)) {
                RECT ahead = step > 0 ? RECT{band.left, band.top - animationStep, band.right, band.top}
                                      : RECT{band.left, band.bottom, band.right, band.bottom + animationStep};
                FillRect(client, &ahead, uiGlobals.brushBarFace);
            }
            Sleep(10);
        }
        SelectObject(client, oldFont);
    }
    if (hadScrollButtons)
        EnableScrollButtons(TRUE, upEnabled, downEnabled);
    CVaroDockManager::layoutSuspended = suspended;
    ModifyStyle(0, WS_CLIPCHILDREN);
    oldWindow->ShowWindow(SW_HIDE);
    RecalcLayout();
}

void CVaroOutlookWnd::EnableScrollButtons(BOOL enable, BOOL upEnabled, BOOL downEnabled)
{
    if (IsPaneLayout())
        enable = FALSE;
    const BOOL changed = enable != scrollButtons;
    scrollButtons = enable;
    if (!scrollUp.m_hWnd || !scrollDown.m_hWnd)
        return;
    const struct
    {
        CVaroOutlookSrcrollButton& button;
        BOOL enabled;
        int glyph;
    } buttonsToSet[] = {{scrollUp, upEnabled, CVaroMenuImages::ArrowUpLarge},
                        {scrollDown, downEnabled, CVaroMenuImages::ArrowDownLarge}};
    for (const auto& set : buttonsToSet) {
        if (enable) {
            set.button.ShowWindow(SW_SHOWNOACTIVATE);
            set.button.EnableWindow(set.enabled);
            set.button.SetStdImage(set.glyph, set.enabled ? CVaroMenuImages::Black : CVaroMenuImages::Gray);
        } else {
            set.button.ShowWindow(SW_HIDE);
        }
        set.button.RedrawWindow();
    }
    if (changed)
        RecalcLayout();
}

// --- More and fewer buttons, the options dialog ------------------------------------------

void CVaroOutlookWnd::ShowMoreButtons()
{
    paneButtonCount = ShownPaneButtons() + 1;
    LayoutFromWithin();
}

void CVaroOutlookWnd::ShowFewerButtons()
{
    // From the buttons shown: a count larger than what fits would hide none.
    paneButtonCount = ShownPaneButtons() - 1;
    LayoutFromWithin();
}

void CVaroOutlookWnd::ShowOptionsDialog()
{
    CVaroOutlookOptionsDlg dialog(*this);
    if (dialog.DoModal() == IDOK)
        LayoutFromWithin();
}

BOOL CVaroOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    CVaroOutlookBar* bar = GetParentBar();
    if (bar && from && (from == scrollUp.m_hWnd || from == scrollDown.m_hWnd)) {
        CVaroOutlookSrcrollButton& button = from == scrollUp.m_hWnd ? scrollUp : scrollDown;
        bar->OnScrollButtonClick(from == scrollDown.m_hWnd);
        if (::IsWindow(from) && !button.IsWindowEnabled())
            SetFocus();
        return TRUE;
    }
    return CVaroBaseTabWnd::OnCommand(wParam, lParam);
}

BOOL CVaroOutlookWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id < VARO_ID_OUTLOOK_MORE_BUTTONS || id > VARO_ID_OUTLOOK_LAST_COMMAND)
        return CVaroBaseTabWnd::OnCmdMsg(id, code, extra, handlerInfo);
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(extra);
        if (id == VARO_ID_OUTLOOK_MORE_BUTTONS)
            ui->Enable(CanShowMoreButtons());
        else if (id == VARO_ID_OUTLOOK_FEWER_BUTTONS)
            ui->Enable(CanShowFewerButtons());
        return id <= VARO_ID_OUTLOOK_FEWER_BUTTONS;
    }
    if (code != CN_COMMAND || handlerInfo)
        return code == CN_COMMAND;
    if (id == VARO_ID_OUTLOOK_MORE_BUTTONS)
        ShowMoreButtons();
    else if (id == VARO_ID_OUTLOOK_FEWER_BUTTONS)
        ShowFewerButtons();
    else if (id == VARO_ID_OUTLOOK_OPTIONS)
        ShowOptionsDialog();
    return TRUE;
}

// --- Drawing ---------------------------------------------------------------------

void CVaroOutlookWnd::DrawPageButton(HDC dc, int index, BOOL mayAppearPressed)
{
    if (!IsValidTab(index) || IsRectEmpty(&tabs[index]->rect))
        return;
    const CVaroTabInfo& tab = *tabs[index];
    RECT rect = tab.rect;
    BOOL highlighted = index == highlightedTab;
    BOOL pressed = mayAppearPressed && index == pressedTab;
    const BOOL paneLayout = IsPaneLayout();
    if (paneLayout && index == activeTab) {
        pressed = highlighted;
        highlighted = TRUE;
    }
    CVaroVisualManager* look = GetVisualManager();
    COLORREF textColor = uiGlobals.colorBarText;
    look->OnFillOutlookPageButton(dc, rect, highlighted, pressed, textColor);
    look->OnDrawOutlookPageButtonBorder(dc, rect, highlighted, pressed);

    HICON icon = tab.icon;
    HIMAGELIST list = GetImageList();
    SIZE iconSize = {};
    if (icon) {
        iconSize = {uiGlobals.smallIconWidth, uiGlobals.smallIconHeight};
    } else if (list && tab.iconIndex >= 0) {
        iconSize = imageSize;
    }
    int iconWidth = 0;
    if ((icon || (list && tab.iconIndex >= 0)) && RectWidth(tab.rect) >= tabImageMargin + iconSize.cx) {
        const int y = (tab.rect.top + tab.rect.bottom - iconSize.cy) / 2;
        if (icon)
            DrawIconEx(dc, tab.rect.left + 4, y, icon, iconSize.cx, iconSize.cy, 0, nullptr, DI_NORMAL);
        else
            ImageList_Draw(list, tab.iconIndex, dc, tab.rect.left + 4, y, ILD_TRANSPARENT);
        iconWidth = iconSize.cx;
    } else if (icon || (list && tab.iconIndex >= 0)) {
        iconWidth = iconSize.cx;
    }
    RECT text = tab.rect;
    text.left += iconWidth + 8;
    if (tab.detachable && !paneLayout) {
        RECT gripper = {tab.rect.right - gripperWidth, tab.rect.top, tab.rect.right, tab.rect.bottom};
        text.right = gripper.left;
        InflateRect(&gripper, -4, -2);
        look->OnDrawBarGripper(dc, gripper, FALSE, nullptr);
    }
    UINT align = DT_CENTER;
    if (paneLayout || labelAlignment == TA_LEFT)
        align = DT_LEFT;
    else if (labelAlignment == TA_RIGHT)
        align = DT_RIGHT;
    SetTextColor(dc, textColor);
    DrawTextA(dc, tab.label.c_str(), -1, &text, align | DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void CVaroOutlookWnd::OnPaint()
{
    {
        CPaintDC paint(this);
        CVaroMemDC memory(paint.m_hDC, m_hWnd);
        HDC dc = memory.GetDC();
        RECT client;
        GetClientRect(&client);
        FillRect(dc, &client, uiGlobals.brushBarFace);
        client.left += borderWidth;
        client.top += borderWidth;
        client.bottom -= borderWidth;
        client.right -= borderWidth + 1;
        FrameWithColor(dc, client, uiGlobals.colorBarShadow);
        const RECT line = {pageArea.left - 1, pageArea.bottom, pageArea.right + 1, pageArea.bottom + 1};
        FillSolidRect(dc, line, uiGlobals.colorBarShadow);

        CVaroOutlookBar* bar = GetParentBar();
        HFONT font = bar && bar->GetButtonsFont() ? bar->GetButtonsFont() : static_cast<HFONT>(uiGlobals.fontRegular);
        const HGDIOBJ oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        if (!ButtonsHidden())
            for (int i = 0; i < GetTabsNum(); ++i)
                DrawPageButton(dc, i, TRUE);
        if (IsPaneLayout()) {
            const RECT above = {captionRect.left, captionRect.top - 5, captionRect.right, captionRect.top};
            FillRect(dc, &above, uiGlobals.brushBarFace);
            COLORREF text = uiGlobals.colorBarText;
            GetVisualManager()->OnFillOutlookBarCaption(dc, captionRect, text);
            if (IsValidTab(activeTab)) {
                RECT label = captionRect;
                InflateRect(&label, -tabTextMargin, -tabTextMargin);
                SetTextColor(dc, text);
                DrawTextA(dc, tabs[activeTab]->label.c_str(), -1, &label, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
            }
            GetVisualManager()->OnDrawOutlookBarSplitter(dc, splitterRect);
        }
        if (scrollButtons && !IsPaneLayout() && activeTab >= 0 && activeTab == GetTabsNum() - 1) {
            RECT band = {pageArea.left, pageArea.bottom, pageArea.right, pageArea.bottom + tabsHeight};
            FillRect(dc, &band, uiGlobals.brushBarFace);
        }
        SelectObject(dc, oldFont);
    }
}

// --- Mouse -----------------------------------------------------------------------

BOOL CVaroOutlookWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (IsPaneLayout() && PtInRect(&splitterRect, point)) {
        ::SetCursor(LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    if (GetTabFromPoint(point) >= 0) {
        ::SetCursor(uiGlobals.GetHandCursor());
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CVaroOutlookWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (IsPaneLayout() && PtInRect(&splitterRect, point)) {
        splitterDragging = TRUE;
        SetCapture();
        return;
    }
    const int over = GetTabFromPoint(point);
    pressedTab = over;
    CVaroBaseTabWnd::OnLButtonDown(flags, point);
    if (!dragging)
        pressedTab = -1;
}

void CVaroOutlookWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (!splitterDragging) {
        CVaroBaseTabWnd::OnMouseMove(flags, point);
        return;
    }
    const int H = tabsHeight;
    if (H == 0)
        return;
    const int delta = (splitterRect.top - point.y) / H;
    if (delta == 0)
        return;
    const int count = std::clamp(ShownPaneButtons() + delta, 0, GetVisibleTabsNum());
    if (count == paneButtonCount)
        return;
    paneButtonCount = count;
    LayoutFromWithin();
    POINT centre = {point.x, (splitterRect.top + splitterRect.bottom) / 2};
    ClientToScreen(&centre);
    SetCursorPos(centre.x, centre.y);
}

void CVaroOutlookWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (splitterDragging) {
        splitterDragging = FALSE;
        ReleaseCapture();
        return;
    }
    pressedTab = -1;
    CVaroBaseTabWnd::OnLButtonUp(flags, point);
}

void CVaroOutlookWnd::OnCancelMode()
{
    if (splitterDragging) {
        splitterDragging = FALSE;
        ReleaseCapture();
    }
    CVaroBaseTabWnd::OnCancelMode();
}

// --- Dragging toolbar buttons over the pages ----------------------------------------

DROPEFFECT CVaroOutlookWnd::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CVaroOutlookWnd::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    std::unique_ptr<CVaroToolbarButton> dragged = data ? CVaroToolbarButton::CreateFromOleData(*data) : nullptr;
    if (!dynamic_cast<CVaroOutlookButton*>(dragged.get()))
        return DROPEFFECT_NONE;
    const int over = GetTabFromPoint(point);
    if (over < 0)
        return DROPEFFECT_NONE;
    SetActiveTab(over);
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CVaroOutlookWnd::SetToolbarImageList(UINT bitmapId, int imageWidth, COLORREF transparent)
{
    toolbarImages.DeleteImageList();
    if (!toolbarImages.Create(bitmapId, imageWidth, 0, transparent))
        return;
    int cx = 0, cy = 0;
    toolbarImages.GetIconSize(&cx, &cy);
    toolbarImageSize = {cx, cy};
}

void CVaroOutlookWnd::RebuildToolBar()
{
    if (toolBar.m_hWnd && IsPaneLayout())
        toolBar.Rebuild();
}
