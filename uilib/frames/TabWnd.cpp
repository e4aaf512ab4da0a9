#include "frames/TabWnd.h"


#include <algorithm>
#include <cstdlib>
#include <map>

#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/View.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/TabbedToolbar.h"
#include "commandbars/TooltipManager.h"
#include "docking/BaseTabbedBar.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/MenuImages.h"
#include "theme/LookPainting.h"
#include "theme/PaintHelpers.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVornTabButton, CVaroButton)
IMPLEMENT_DYNCREATE(CVaroTabWnd, CVaroBaseTabWnd)

namespace {

constexpr int scrollStep = 20;
constexpr int autoRepeatDelay = 50;
constexpr int resizeEdgeWidth = 5;
constexpr int splitterWidth = 5;
constexpr int buttonGap = 3;
const UINT updateToolTipsMessage = CVaroTooltipManager::UpdateMessage();

HCURSOR SplitCursor(UINT id)
{
    static std::map<UINT, HCURSOR> cursors;
    HCURSOR& cursor = cursors[id];
    if (!cursor)
        cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    return cursor;
}

std::string LibraryString(UINT id)
{
    CString text;
    text.LoadString(id);
    return static_cast<const char*>(text);
}

// The icons of the list of all tabs while it is open, by menu item id.
std::map<UINT, HICON>& TabMenuIcons()
{
    static std::map<UINT, HICON> icons;
    return icons;
}

} // namespace

UINT VaroGetDragBoundsMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_GETDRAGBOUNDS");
    return message;
}

UINT VaroDragCompleteMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_DRAGCOMPLETE");
    return message;
}

UINT VaroTabGroupMouseMoveMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_TABGROUPMOUSEMOVE");
    return message;
}

UINT VaroCancelTabMoveMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_CANCELTABMOVE");
    return message;
}

UINT VaroMoveTabCompleteMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_MOVETABCOMPLETE");
    return message;
}

UINT VaroTabHScrollMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_HSCROLL");
    return message;
}

// --- Buttons ------------------------------------------------------------------

CVaroTabWnd* CVornTabButton::TabWindow() const
{
    return dynamic_cast<CVaroTabWnd*>(GetParent());
}

void CVornTabButton::PaintBackground(HDC dc, const RECT& rect)
{
    GetVisualManager()->OnEraseTabsButton(dc, rect, this, TabWindow());
}

void CVornTabButton::PaintBorder(HDC dc, RECT& rect, UINT state)
{
    GetVisualManager()->OnDrawTabsButtonBorder(dc, rect, this, state, TabWindow());
}

// --- Creation -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVaroTabWnd, CVaroBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_HSCROLL()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(updateToolTipsMessage, OnUpdateToolTips)
END_MESSAGE_MAP()

CVaroTabWnd::CVaroTabWnd()
{
    destroyTabWindows = TRUE;
}

CVaroTabWnd::~CVaroTabWnd() = default;

BOOL CVaroTabWnd::Create(int style, const RECT& rect, CWnd* parent, UINT id, Location tabLocation, BOOL close)
{
    styleValue = style;
    flat = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    sharedScroll = style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    note = style == STYLE_3D_ONENOTE;
    document = style == STYLE_3D_VS2005;
    leaf = style == STYLE_3D_ROUNDED || style == STYLE_3D_ROUNDED_SCROLL;
    scrollable = style != STYLE_3D && style != STYLE_3D_ROUNDED;
    hotTracking = note;
    location = tabLocation;
    closeButton = close;
    std::string className;
    try {
        className = uiGlobals.RegisterWindowClass("VaroTabWnd");
    } catch (CException* error) {
        error->Delete();
        return FALSE;
    }
    return CWnd::Create(className.c_str(), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                        parent, id);
}

BOOL CVaroTabWnd::ModifyTabStyle(int style)
{
    styleValue = style;
    flat = style == STYLE_FLAT;
    note = style == STYLE_3D_ONENOTE;
    hotTracking = note;
    document = style == STYLE_3D_VS2005;
    leaf = style == STYLE_3D_ROUNDED || style == STYLE_3D_ROUNDED_SCROLL;
    UpdateButtonImages();
    SetTabsHeight();
    return TRUE;
}

int CVaroTabWnd::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroBaseTabWnd::OnCreate(create) == -1)
        return -1;
    if (scrollable) {
        auto makeButton = [this](std::unique_ptr<CVornTabButton>& button, UINT id) {
            button = std::make_unique<CVornTabButton>();
            const RECT none = {};
            if (!button->Create("", WS_CHILD | WS_VISIBLE, none, this, id))
                return false;
            buttons.push_back(button->m_hWnd);
            return true;
        };
        bool made = true;
        if (flat)
            made = makeButton(scrollFirstButton, ID_SCROLL_FIRST) && makeButton(scrollLeftButton, ID_SCROLL_LEFT) &&
                   makeButton(scrollRightButton, ID_SCROLL_RIGHT) && makeButton(scrollLastButton, ID_SCROLL_LAST);
        else
            made = makeButton(scrollLeftButton, ID_SCROLL_LEFT) && makeButton(scrollRightButton, ID_SCROLL_RIGHT);
        made = made && makeButton(closeButtonWnd, ID_CLOSE);
        if (!made)
            return -1;
        if (!flat) {
            closeButtonWnd->SetTooltip(LibraryString(IDS_VARO_TAB_CLOSE).c_str());
            scrollLeftButton->SetTooltip(LibraryString(IDS_VARO_TAB_SCROLL_LEFT).c_str());
            scrollRightButton->SetTooltip(LibraryString(IDS_VARO_TAB_SCROLL_RIGHT).c_str());
        }
        UpdateButtonImages();
    }
    if (sharedScroll) {
        const RECT none = {};
        if (!scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, this, static_cast<UINT>(-1)))
            return -1;
    }
    if (flat)
        SetActiveTabColor(activeTabColor);
    else
        CreateToolTip();
    SetTabsHeight();
    return 0;
}

void CVaroTabWnd::CreateToolTip()
{
    if (!CVaroTooltipManager::CreateToolTip(toolTip, this, VARO_TOOLTIP_TYPE_TAB))
        return;
    toolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (const auto& tab : tabs)
        AddToolFor(*tab);
}

void CVaroTabWnd::OnDestroy()
{
    activeTabBrush = BrushHandle();
    buttons.clear();
    CVaroTooltipManager::DeleteToolTip(toolTip);
    CVaroBaseTabWnd::OnDestroy();
}

LRESULT CVaroTabWnd::OnUpdateToolTips(WPARAM kinds, LPARAM)
{
    if (!(kinds & VARO_TOOLTIP_TYPE_TAB) || flat)
        return 0;
    CreateToolTip();
    RecalcLayout();
    return 0;
}

// --- Options ------------------------------------------------------------------

void CVaroTabWnd::SetResizeMode(ResizeMode mode)
{
    resizeMode = mode;
    RecalcLayout();
}

void CVaroTabWnd::HideNoTabs(BOOL hide)
{
    if (hideNoTabs == hide)
        return;
    hideNoTabs = hide;
    RecalcLayout();
}

void CVaroTabWnd::EnableInPlaceEdit(BOOL enable)
{
    if (flat)
        inPlaceEdit = enable;
}

void CVaroTabWnd::AdjustEditRect(RECT& rect)
{
    ::InflateRect(&rect, -tabTextMargin / 2, -1);
}

void CVaroTabWnd::EnableTabsListMenu(BOOL enable)
{
    if (flat && !scrollable)
        return;
    tabsListMode = enable;
    if (scrollRightButton && scrollRightButton->m_hWnd && !flat)
        scrollRightButton->SetTooltip(
            LibraryString(enable ? IDS_VARO_TAB_ACTIVE_FILES : IDS_VARO_TAB_SCROLL_RIGHT).c_str());
    UpdateButtonImages();
    RecalcLayout();
    scrollOffset = 0;
    firstVisibleTab = 0;
    EnsureVisible(activeTab);
}

void CVaroTabWnd::UpdateButtonImages()
{
    const BOOL plainState = flat || note || document || leaf;
    const int state = plainState ? 0 : 4;
    const int repeat = note || tabsListMode ? 0 : autoRepeatDelay;
    auto set = [&](const std::unique_ptr<CVornTabButton>& button, int glyph, int alternate) {
        if (!button || !button->m_hWnd)
            return;
        button->SetStdImage(glyph, state, alternate);
        button->Invalidate();
    };
    if (scrollLeftButton)
        scrollLeftButton->SetAutoRepeatInterval(repeat);
    if (scrollRightButton)
        scrollRightButton->SetAutoRepeatInterval(repeat);
    if (flat) {
        set(scrollFirstButton, CVaroMenuImages::FirstPage, 0);
        set(scrollLeftButton, CVaroMenuImages::ArrowLeftLarge, 0);
        set(scrollRightButton, CVaroMenuImages::ArrowRightLarge, 0);
        set(scrollLastButton, CVaroMenuImages::LastPage, 0);
    } else {
        set(scrollLeftButton, CVaroMenuImages::ArrowLeftTabLarge, CVaroMenuImages::ArrowLeftBold);
        if (tabsListMode)
            set(scrollRightButton, someTabsCut ? CVaroMenuImages::CustomizeMoreDown : CVaroMenuImages::ArrowDownLarge, 0);
        else
            set(scrollRightButton, CVaroMenuImages::ArrowRightTabLarge, CVaroMenuImages::ArrowRightBold);
    }
    set(closeButtonWnd, CVaroMenuImages::Close, 0);
}

// --- Geometry -----------------------------------------------------------------

BOOL CVaroTabWnd::IsStripShown() const
{
    const int visible = GetVisibleTabsNum();
    return !(hideSingleTab && visible < 2) && !(hideNoTabs && visible == 0);
}

int CVaroTabWnd::GetTabsHeight() const
{
    return IsStripShown() || sharedScroll ? tabsHeight : 0;
}

void CVaroTabWnd::SetTabsHeight()
{
    if (flat) {
        tabsHeight = ::GetSystemMetrics(SM_CYHSCROLL) + tabTextMargin / 2;
        LOGFONTA font = {};
        ::GetObjectA(uiGlobals.fontRegular, sizeof(font), &font);
        lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
        HDC screen = ::GetDC(nullptr);
        for (;;) {
            flatFont = FontHandle(::CreateFontIndirectA(&font));
            TEXTMETRICA metrics = {};
            {
                const SelectedObject selected(screen, flatFont);
                ::GetTextMetricsA(screen, &metrics);
            }
            if (tabTextMargin / 2 + metrics.tmHeight <= tabsHeight || font.lfHeight == 0)
                break;
            font.lfHeight += font.lfHeight < 0 ? 1 : -1;
        }
        ::ReleaseDC(nullptr, screen);
        font.lfWeight = FW_BOLD;
        flatBoldFont = FontHandle(::CreateFontIndirectA(&font));
    } else if (document) {
        tabsHeight = uiGlobals.textHeight + 2;
        if (imageSize.cy > 0)
            tabsHeight = std::max<int>(tabsHeight, imageSize.cy + 4);
    } else {
        CVaroBaseTabWnd::SetTabsHeight();
    }
}

BOOL CVaroTabWnd::SetImageList(HIMAGELIST list)
{
    return flat ? FALSE : CVaroBaseTabWnd::SetImageList(list);
}

BOOL CVaroTabWnd::SetImageList(UINT bitmapId, int imageWidth, COLORREF transparent)
{
    return flat ? FALSE : CVaroBaseTabWnd::SetImageList(bitmapId, imageWidth, transparent);
}

int CVaroTabWnd::ScrollButtonSize() const
{
    CVaroMenuImages::Initialize();
    int size = CVaroMenuImages::Size().cx + GetVisualManager()->GetButtonExtraBorder().cx + 4;
    if (!flat)
        size = std::min(size + 2, tabsHeight - 4);
    return size;
}

int CVaroTabWnd::ButtonsInUse() const
{
    int count = static_cast<int>(buttons.size());
    if (!closeButton && closeButtonWnd)
        --count;
    if (tabsListMode)
        --count;
    return std::max(count, 0);
}

void CVaroTabWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    const BOOL shown = IsStripShown();
    const int height = GetTabsHeight();
    const int border = GetTabBorderSize();

    resizeEdge = {};
    if (resizeMode == RESIZE_VERT) {
        resizeEdge = {client.right - resizeEdgeWidth, client.top, client.right, client.bottom};
        client.right -= resizeEdgeWidth + 1;
    } else if (resizeMode == RESIZE_HORIZ) {
        resizeEdge = {client.left, client.bottom - resizeEdgeWidth, client.right, client.bottom};
        client.bottom -= resizeEdgeWidth + 1;
    }

    tabsArea = client;
    ::InflateRect(&tabsArea, -2, 0);
    const int size = scrollable ? ScrollButtonSize() : 0;
    const int band = scrollable && shown ? ButtonsInUse() * (size + buttonGap) : 0;
    const bool top = location == LocationTop;

    if (flat) {
        const int shift = border > 1 ? border - 1 : 0;
        if (top) {
            tabsArea.top = client.top + shift;
            tabsArea.bottom = tabsArea.top + height;
        } else {
            tabsArea.bottom = client.bottom - shift;
            tabsArea.top = tabsArea.bottom - height;
        }
        const int x = client.left + border + 1;
        PlaceButtons(x, tabsArea.top + std::max(0, (height - size) / 2), size);
        tabsArea.left = x + band;
        if (tabsArea.left >= tabsArea.right) {
            tabsArea.left = client.left + border;
            tabsArea.right = client.right - border;
        }
        if (RectHeight(client) < height + border)
            tabsArea = {};
    } else {
        if (top) {
            tabsArea.top = client.top;
            tabsArea.bottom = client.top + height;
        } else {
            tabsArea.bottom = client.bottom;
            tabsArea.top = client.bottom - height;
        }
        if (scrollable) {
            tabsArea.right -= band;
            if (IsSlantedOrLeaf() && !tabsListMode)
                tabsArea.left += size;
            PlaceButtons(tabsArea.right, tabsArea.top + (height - size) / 2, size);
        }
    }

    windowArea = client;
    if (border > 0)
        ::InflateRect(&windowArea, -(border + 1), -(border + 1));
    if (top)
        windowArea.top = tabsArea.bottom + border;
    else
        windowArea.bottom = flat ? tabsArea.top : tabsArea.top - border;
    if (flat && border == 0) {
        windowArea.left += 1;
        if (top)
            windowArea.bottom -= 1;
        else
            windowArea.top += 1;
    }
    scrollBarRight = tabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);

    if (sizeWindows)
        for (const auto& tab : tabs)
            if (tab->visible && tab->window && tab->window->m_hWnd)
                tab->window->SetWindowPos(nullptr, windowArea.left, windowArea.top, RectWidth(windowArea),
                                          RectHeight(windowArea), SWP_NOZORDER | SWP_NOACTIVATE);

    PlaceScrollBar();
    RecalcTabRects();
    UpdateScrollLimits();
    Invalidate(FALSE);
    UpdateWindow();
}

void CVaroTabWnd::PlaceButtons(int x, int y, int size)
{
    const BOOL shown = IsStripShown();
    for (HWND button : buttons) {
        const BOOL isClose = closeButtonWnd && button == closeButtonWnd->m_hWnd;
        const BOOL isLeft = scrollLeftButton && button == scrollLeftButton->m_hWnd;
        RECT rect = {};
        if (shown && !(isClose && !closeButton) && !(isLeft && tabsListMode)) {
            if (isLeft && IsSlantedOrLeaf()) {
                rect = {tabsArea.left - size, y, tabsArea.left, y + size};
            } else {
                rect = {x, y, x + size, y + size};
                x += size + buttonGap;
            }
        }
        ::SetWindowPos(button, nullptr, rect.left, rect.top, RectWidth(rect), RectHeight(rect),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HFONT CVaroTabWnd::LabelFont(int index) const
{
    if (flat)
        return flatBoldFont;
    if (boldActiveTab && (index == activeTab || note || document))
        return uiGlobals.fontBold;
    return uiGlobals.fontRegular;
}

void CVaroTabWnd::RecalcTabRects()
{
    if (!m_hWnd)
        return;
    const int visible = GetVisibleTabsNum();
    if (!IsStripShown()) {
        for (auto& tab : tabs)
            tab->rect = {};
        return;
    }
    if (visible == 0)
        return;
    const int height = tabsHeight;
    const bool top = location == LocationTop;
    HDC dc = ::GetDC(m_hWnd);
    someTabsCut = FALSE;
    int x = tabsArea.left - scrollOffset;
    totalTabsWidth = 0;
    bool first = true;
    for (int i = 0; i < GetTabsNum(); ++i) {
        CVaroTabInfo& tab = *tabs[i];
        if (!tab.visible) {
            tab.rect = {};
            continue;
        }
        int labelWidth = 0;
        if (!tab.labelHidden) {
            const SelectedObject font(dc, LabelFont(i));
            SIZE extent = {};
            ::GetTextExtentPoint32A(dc, tab.label.c_str(), static_cast<int>(tab.label.size()), &extent);
            labelWidth = extent.cx;
        }
        int width = labelWidth + 2 * tabTextMargin;
        if (HasImage(i))
            width += tabImageMargin + imageSize.cx;
        int overlap = 0;
        if (leaf) {
            width += height / 2;
            overlap = height / 2;
        } else if (note) {
            width += height + 2 * tabImageMargin;
            overlap = height - tabImageMargin - 1;
        } else if (document) {
            width += height - tabImageMargin;
            overlap = height - tabImageMargin - 1;
        }
        tab.fullWidth = width;
        tab.rect = {x, tabsArea.top, x + width, tabsArea.bottom - 2};
        if (top)
            ::OffsetRect(&tab.rect, 0, 2);
        if (tabsListMode && tab.rect.right > tabsArea.right) {
            if (i == activeTab && i == 0 && RectWidth(tabsArea) >= overlap + 2 * tabTextMargin) {
                tab.rect.right = tabsArea.right;
            } else {
                tab.rect = {};
                tab.fullWidth = 0;
                someTabsCut = TRUE;
            }
        }
        x += width - overlap + 1;
        totalTabsWidth += width + 1 - (first ? 0 : overlap);
        first = false;
        if (flat)
            tab.rect.right += height / 2;
    }
    ::ReleaseDC(m_hWnd, dc);

    if (scrollable || totalTabsWidth <= RectWidth(tabsArea))
        totalTabsWidth += height / 2;
    else
        ShrinkTabsToFit(visible);

    if (toolTip && toolTip->m_hWnd)
        for (const auto& tab : tabs) {
            const bool outside = tab->rect.left < tabsArea.left || tab->rect.right > tabsArea.right ||
                                 RectWidth(tab->rect) < tab->fullWidth;
            const RECT tip = tab->visible && (outside || tab->alwaysTooltip || customToolTips) ? tab->rect : RECT{};
            toolTip->SetToolRect(this, tab->id, &tip);
        }
}

void CVaroTabWnd::ShrinkTabsToFit(int visible)
{
    const int height = tabsHeight;
    const int stripWidth = RectWidth(tabsArea);
    int average;
    if (leaf) {
        average = (stripWidth - height / 3) / visible;
        average = std::max(average, static_cast<int>(imageSize.cx) + height / 2);
    } else {
        average = stripWidth / visible - 1;
    }
    int spare = 0, wide = 0;
    for (const auto& tab : tabs) {
        if (!tab->visible)
            continue;
        if (tab->fullWidth < average)
            spare += average - tab->fullWidth;
        else
            ++wide;
    }
    if (wide == 0)
        return;
    average += spare / wide;

    const bool top = location == LocationTop;
    int x = tabsArea.left;
    for (const auto& tab : tabs) {
        if (!tab->visible)
            continue;
        int width;
        if (average < imageSize.cx + tabImageMargin)
            width = (stripWidth + 2 * GetTabBorderSize()) / visible;
        else if (tab->label.empty() || tab->labelHidden)
            width = imageSize.cx + 2 * tabTextMargin;
        else
            width = std::min(average, tab->fullWidth);
        if (leaf)
            width += height / 2 - 1;
        if (spare > 0)
            ++x;
        tab->rect = {x, tabsArea.top, x + width, tabsArea.bottom - 2};
        if (top)
            ::OffsetRect(&tab->rect, 0, 2);
        x += width - (leaf ? height / 2 : 0);
    }
}

void CVaroTabWnd::UpdateScrollLimits()
{
    if (!scrollable)
        return;
    if (GetTabsNum() == 0) {
        scrollOffset = maxScrollOffset = firstVisibleTab = 0;
    } else {
        maxScrollOffset = std::max(0, totalTabsWidth - RectWidth(tabsArea));
        const int old = scrollOffset;
        scrollOffset = IsSlantedOrLeaf() ? std::max(0, scrollOffset) : std::clamp(scrollOffset, 0, maxScrollOffset);
        if (old != scrollOffset) {
            RecalcTabRects();
            InvalidateRect(&tabsArea);
        }
    }
    UpdateButtons();
}

void CVaroTabWnd::UpdateButtons()
{
    if (!scrollable || flat || !scrollLeftButton || !scrollRightButton)
        return;
    BOOL left, right;
    if (IsSlantedOrLeaf()) {
        int lastVisible = -1;
        GetLastVisibleTab(lastVisible);
        left = FALSE;
        for (int i = 0; i < std::min(firstVisibleTab, GetTabsNum()); ++i)
            left = left || tabs[i]->visible;
        right = tabsListMode || (lastVisible >= 0 && tabs[lastVisible]->rect.right > tabsArea.right &&
                                 firstVisibleTab != lastVisible);
    } else {
        left = scrollOffset > 0;
        right = tabsListMode || scrollOffset < maxScrollOffset;
    }
    if (tabsListMode)
        scrollRightButton->SetStdImage(someTabsCut ? CVaroMenuImages::CustomizeMoreDown : CVaroMenuImages::ArrowDownLarge,
                                       note || document || leaf ? 0 : 4);
    for (auto [button, enable] : {std::pair{scrollLeftButton.get(), left}, std::pair{scrollRightButton.get(), right}}) {
        if (!button->m_hWnd)
            continue;
        button->EnableWindow(enable);
        if (!enable)
            button->SendMessage(WM_CANCELMODE);
    }
}

BOOL CVaroTabWnd::EnsureVisible(int index)
{
    if (!IsValidTab(index))
        return FALSE;
    if (!scrollable || ::IsRectEmpty(&tabsArea))
        return TRUE;
    const RECT rect = tabs[index]->rect;
    if (tabsListMode) {
        if ((tabs[index]->fullWidth == 0 || rect.left > tabsArea.right) && index != 0) {
            MoveTab(index, 0);
            return TRUE;
        }
    } else if (IsSlantedOrLeaf()) {
        if (rect.left < tabsArea.left || rect.right > tabsArea.right) {
            const int c = tabsHeight - tabImageMargin - 1;
            int sum = 0;
            for (int i = 0; i <= index; ++i)
                if (tabs[i]->visible)
                    sum += tabs[i]->fullWidth - c;
            scrollOffset = 0;
            firstVisibleTab = 0;
            while (sum > RectWidth(tabsArea) && firstVisibleTab < index) {
                if (tabs[firstVisibleTab]->visible) {
                    scrollOffset += tabs[firstVisibleTab]->fullWidth - c;
                    sum -= tabs[firstVisibleTab]->fullWidth - c;
                }
                ++firstVisibleTab;
            }
        }
    } else if (rect.left < tabsArea.left) {
        scrollOffset -= tabsArea.left - rect.left;
    } else if (rect.right > tabsArea.right && RectWidth(rect) <= RectWidth(tabsArea)) {
        scrollOffset += rect.right - tabsArea.right;
    }
    RecalcTabRects();
    UpdateScrollLimits();
    Invalidate(FALSE);
    return TRUE;
}

BOOL CVaroTabWnd::IsPtInTabArea(CPoint point) const
{
    return ::PtInRect(&tabsArea, point);
}

void CVaroTabWnd::GetTabArea(RECT& topStrip, RECT& bottomStrip) const
{
    topStrip = bottomStrip = {};
    (location == LocationTop ? topStrip : bottomStrip) = tabsArea;
}

int CVaroTabWnd::GetTabFromPoint(CPoint point) const
{
    if (!::PtInRect(&tabsArea, point))
        return -1;
    if (!IsSlantedOrLeaf())
        return CVaroBaseTabWnd::GetTabFromPoint(point);
    if (IsValidTab(activeTab) && tabs[activeTab]->visible && ::PtInRect(&tabs[activeTab]->rect, point)) {
        const RECT& rect = tabs[activeTab]->rect;
        const int height = RectHeight(rect);
        const int dx = point.x - rect.left, dy = point.y - rect.top;
        if (point.x < rect.left + height && dy * dy + dx * dx < height * height / 2)
            for (int i = activeTab - 1; i >= 0; --i)
                if (tabs[i]->visible)
                    return i;
        return activeTab;
    }
    for (int i = 0; i < GetTabsNum(); ++i)
        if (tabs[i]->visible && ::PtInRect(&tabs[i]->rect, point))
            return i;
    return -1;
}

CWnd* CVaroTabWnd::FindTargetWnd(CPoint point)
{
    if (!IsPtInTabArea(point) || GetTabFromPoint(point) >= 0)
        return nullptr;
    return GetParent();
}

BOOL CVaroTabWnd::IsMDITab() const
{
    char name[16] = {};
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return parent && ::GetClassNameA(parent, name, sizeof(name)) && lstrcmpiA(name, "MDIClient") == 0;
}

// --- Activation ---------------------------------------------------------------

BOOL CVaroTabWnd::SetActiveTab(int index)
{
    if (!IsValidTab(index))
        return FALSE;
    if (index == activeTab) {
        if (mdiTabLook)
            ActivateMDITab(index);
        return TRUE;
    }
    if (FireChangingActiveTab(index))
        return FALSE;
    const BOOL hadActive = activeTab >= 0;
    CWnd* previous = GetActiveWnd();
    CWnd* window = tabs[index]->window;
    if (hideInactiveWindows && previous && previous != window && previous->m_hWnd)
        previous->ShowWindow(SW_HIDE);
    activeTab = index;
    if (!window)
        return FALSE;
    if (window->m_hWnd) {
        if (sharedScroll)
            ::ShowScrollBar(window->m_hWnd, SB_HORZ, FALSE);
        window->ShowWindow(SW_SHOWNOACTIVATE);
        if (!hideInactiveWindows)
            window->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (sizeWindows && m_hWnd) {
            // One pixel wider first, so that the window gets a size change.
            window->SetWindowPos(nullptr, windowArea.left, windowArea.top, RectWidth(windowArea) + 1, RectHeight(windowArea),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
            window->SetWindowPos(nullptr, windowArea.left, windowArea.top, RectWidth(windowArea), RectHeight(windowArea),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    EnsureVisible(index);
    // A cut-off tab of the list mode moved to the front and was activated there.
    if (activeTab != index)
        return TRUE;
    if (flat)
        UpdateScrollBar();
    ApplyTabLabelToTabbedBar(index);
    if (boldActiveTab)
        RecalcLayout();
    if (m_hWnd)
        InvalidateRect(&tabsArea);
    if (hadActive && window->m_hWnd) {
        if (auto* view = dynamic_cast<CView*>(window)) {
            if (CFrameWnd* frame = VaroGetParentFrame(view))
                frame->SetActiveView(view);
        } else if (window->IsWindowVisible()) {
            // Not inside a frame still hidden: that would activate the frame
            // before it is the foreground window, and it would keep an
            // inactive caption once shown.
            window->SetFocus();
        }
    }
    UpdateCloseButton();
    FireChangeActiveTab(index);
    return TRUE;
}

void CVaroTabWnd::UpdateCloseButton()
{
    if (!closeButtonWnd || !closeButtonWnd->m_hWnd)
        return;
    BOOL enable = TRUE;
    CWnd* window = GetActiveWnd();
    if (window && window->m_hWnd)
        if (HMENU system = ::GetSystemMenu(window->m_hWnd, FALSE)) {
            const UINT state = ::GetMenuState(system, SC_CLOSE, MF_BYCOMMAND);
            enable = state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
        }
    closeButtonWnd->EnableWindow(enable);
}

void CVaroTabWnd::ActivateMDITab(int index)
{
    index = ResolveTabIndex(index);
    if (!IsValidTab(index))
        return;
    if (index != activeTab)
        SetActiveTab(index);
    CWnd* window = tabs[index]->window;
    if (!window || !window->m_hWnd)
        return;
    // The MDI client the document belongs to: the strip's parent for a tab
    // group, the frame's client for the single strip.
    ::SendMessageA(::GetParent(window->m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->m_hWnd), 0);
    window->SetFocus();
}

void CVaroTabWnd::ActivateByKeyboard(int step)
{
    const int count = GetTabsNum();
    for (int i = 1; i <= count; ++i) {
        const int candidate = ((activeTab + step * i) % count + count) % count;
        if (!tabs[candidate]->visible)
            continue;
        activatingByClick = TRUE;
        const BOOL activated = SetActiveTab(candidate);
        activatingByClick = FALSE;
        if (activated)
            if (CWnd* window = GetActiveWnd(); window && window->m_hWnd)
                window->SetFocus();
        return;
    }
}

BOOL CVaroTabWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_PRIOR || msg->wParam == VK_NEXT) &&
        ::GetKeyState(VK_CONTROL) < 0 && activeTab >= 0) {
        ActivateByKeyboard(msg->wParam == VK_NEXT ? 1 : -1);
        return TRUE;
    }
    if (toolTip && toolTip->m_hWnd &&
        ((msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) ||
         (msg->message >= WM_NCMOUSEMOVE && msg->message <= WM_NCMBUTTONDBLCLK) || msg->message == WM_SYSKEYDOWN ||
         msg->message == WM_SYSKEYUP))
        toolTip->RelayEvent(msg);
    return CVaroBaseTabWnd::PreTranslateMessage(msg);
}

// --- Buttons and scrolling ----------------------------------------------------

BOOL CVaroTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    HWND from = reinterpret_cast<HWND>(lParam);
    if (!from || std::find(buttons.begin(), buttons.end(), from) == buttons.end())
        return CVaroBaseTabWnd::OnCommand(wParam, lParam);
    if (id == ID_CLOSE) {
        if (CWnd* window = GetActiveWnd(); window && window->m_hWnd)
            window->SendMessage(WM_CLOSE);
        return TRUE;
    }
    ScrollByCommand(id);
    return TRUE;
}

void CVaroTabWnd::ScrollByCommand(UINT id)
{
    const int old = scrollOffset;
    const int height = tabsHeight;
    switch (id) {
    case ID_SCROLL_LEFT:
        if (IsSlantedOrLeaf()) {
            for (int i = std::min(firstVisibleTab, GetTabsNum()) - 1; i >= 0; --i)
                if (tabs[i]->visible) {
                    firstVisibleTab = i;
                    scrollOffset -= tabs[i]->fullWidth - height + tabImageMargin + 2;
                    break;
                }
        } else {
            scrollOffset -= scrollStep;
        }
        break;
    case ID_SCROLL_RIGHT:
        if (tabsListMode) {
            RECT button;
            scrollRightButton->GetWindowRect(&button);
            const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            ShowTabsListMenu(CPoint(rtl ? button.right : button.left, button.bottom));
            return;
        }
        if (IsSlantedOrLeaf()) {
            if (IsValidTab(firstVisibleTab) && firstVisibleTab < GetTabsNum() - 1) {
                scrollOffset += tabs[firstVisibleTab]->fullWidth - height + tabImageMargin + 1;
                ++firstVisibleTab;
            }
        } else {
            scrollOffset += scrollStep;
        }
        break;
    case ID_SCROLL_FIRST:
        scrollOffset = 0;
        break;
    case ID_SCROLL_LAST:
        scrollOffset = maxScrollOffset;
        break;
    default:
        return;
    }
    scrollOffset = IsSlantedOrLeaf() ? std::max(0, scrollOffset) : std::clamp(scrollOffset, 0, maxScrollOffset);
    if (scrollOffset != old) {
        RecalcTabRects();
        UpdateButtons();
        Invalidate(FALSE);
        UpdateWindow();
    }
}

BOOL CVaroTabWnd::ShowTabsListMenu(CPoint)
{
    // The list of all tabs is a popup of the context-menu manager, which this
    // program does not create.
    TabMenuIcons().clear();
    return FALSE;
}

HICON CVaroTabWnd::LookupTabMenuIcon(UINT itemId)
{
    const auto& icons = TabMenuIcons();
    const auto found = icons.find(itemId);
    return found == icons.end() ? nullptr : found->second;
}

BOOL CVaroTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (toolTip && header->hwndFrom == toolTip->m_hWnd && header->code == TTN_SHOW)
        toolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (CWnd* active = GetActiveWnd(); active && active->m_hWnd && header->code == HDN_ITEMCHANGEDA &&
                                      ::GetParent(header->hwndFrom) == active->m_hWnd)
        UpdateScrollBar();
    return CVaroBaseTabWnd::OnNotify(wParam, lParam, result);
}

// --- Shared scroll bar --------------------------------------------------------

void CVaroTabWnd::PlaceScrollBar()
{
    if (!sharedScroll || !scrollBar.m_hWnd)
        return;
    scrollSplitter = {};
    RECT bar = {};
    const int minimum = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    if (!IsStripShown()) {
        bar = tabsArea;
    } else if (scrollBarWidth >= minimum) {
        bar = {scrollBarRight - scrollBarWidth, tabsArea.top + 1, scrollBarRight, tabsArea.bottom - 2};
        scrollSplitter = {bar.left - splitterWidth, tabsArea.top, bar.left, tabsArea.bottom};
        tabsArea.right = scrollSplitter.left;
    }
    scrollBar.SetWindowPos(nullptr, bar.left, bar.top, RectWidth(bar), RectHeight(bar), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVaroTabWnd::UpdateScrollBar(const SCROLLINFO* given)
{
    if (!sharedScroll || !scrollBar.m_hWnd)
        return;
    CWnd* window = GetActiveWnd();
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    BOOL available = FALSE;
    if (given) {
        info = *given;
        available = TRUE;
    } else if (window && window->m_hWnd) {
        available = ::GetScrollInfo(window->m_hWnd, SB_HORZ, &info);
    }
    if (!available || info.nMax <= info.nMin || static_cast<int>(info.nPage) > info.nMax - info.nMin) {
        scrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
        return;
    }
    scrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
    info.fMask = SIF_ALL;
    scrollBar.SetScrollInfo(&info);
    if (window && window->m_hWnd && (window->GetStyle() & WS_HSCROLL)) {
        window->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    }
}

void CVaroTabWnd::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (!sharedScroll || inHScroll || !bar || bar->m_hWnd != scrollBar.m_hWnd) {
        CVaroBaseTabWnd::OnHScroll(code, position, bar);
        return;
    }
    CWnd* window = GetActiveWnd();
    if (!window || !window->m_hWnd)
        return;
    inHScroll = TRUE;
    if (tabs[activeTab]->isListView && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION))
        window->SendMessage(LVM_SCROLL, static_cast<WPARAM>(static_cast<int>(position) - scrollBar.GetScrollPos()), 0);
    window->SendMessage(WM_HSCROLL, MAKEWPARAM(code, position), 0);
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    if (::GetScrollInfo(window->m_hWnd, SB_HORZ, &info))
        scrollBar.SetScrollPos(info.nPos);
    if (window->GetStyle() & WS_HSCROLL)
        window->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    if (CWnd* parent = GetParent())
        parent->SendMessage(VaroTabHScrollMessage(), MAKEWPARAM(code, position), 0);
    inHScroll = FALSE;
}

// --- Window messages ----------------------------------------------------------

void CVaroTabWnd::OnSize(UINT type, int cx, int cy)
{
    CVaroBaseTabWnd::OnSize(type, cx, cy);
    if (sharedScroll) {
        const int available = cx - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * GetTabBorderSize();
        const int minimum = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        scrollBarWidth = available / 2 > minimum ? available / 2 : available > minimum ? available : 0;
    }
    if (IsSlantedOrLeaf()) {
        scrollOffset = 0;
        firstVisibleTab = 0;
        SetRedraw(FALSE);
        RecalcLayout();
        EnsureVisible(activeTab);
        SetRedraw(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    } else {
        RecalcLayout();
    }
    UpdateScrollBar();
}

BOOL CVaroTabWnd::OnEraseBkgnd(CDC* dc)
{
    if (GetVisibleTabsNum() == 0 && !noBackgroundErase) {
        RECT client;
        GetClientRect(&client);
        ::FillRect(dc->m_hDC, &client, uiGlobals.brushBarFace);
    }
    return TRUE;
}

void CVaroTabWnd::OnSetFocus(CWnd* oldWindow)
{
    CVaroBaseTabWnd::OnSetFocus(oldWindow);
    if (CWnd* active = GetActiveWnd(); active && active->m_hWnd)
        active->SetFocus();
}

BOOL CVaroTabWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (::PtInRect(&resizeEdge, point)) {
        ::SetCursor(SplitCursor(resizeMode == RESIZE_VERT ? IDC_VARO_SPLIT_HORZ : IDC_VARO_SPLIT_VERT));
        return TRUE;
    }
    if (::PtInRect(&scrollSplitter, point)) {
        ::SetCursor(SplitCursor(IDC_VARO_SPLIT_HORZ));
        return TRUE;
    }
    return CVaroBaseTabWnd::OnSetCursor(window, hitTest, message);
}

void CVaroTabWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (::PtInRect(&resizeEdge, point)) {
        RECT bounds = {};
        CWnd* parent = GetParent();
        if (parent && parent->SendMessage(VaroGetDragBoundsMessage(), reinterpret_cast<WPARAM>(this),
                                          reinterpret_cast<LPARAM>(&bounds)) &&
            !::IsRectEmpty(&bounds)) {
            resizeBounds = bounds;
            resizeTracker = resizeEdge;
            ClientToScreen(&resizeTracker);
            trackingResize = TRUE;
            SetCapture();
            DrawResizeTracker(resizeTracker, RECT{});
        }
        return;
    }
    if (::PtInRect(&scrollSplitter, point)) {
        draggingSplitter = TRUE;
        SetCapture();
        return;
    }
    if (GetTabFromPoint(point) < 0) {
        if (CWnd* target = FindTargetWnd(point)) {
            CPoint mapped = point;
            MapWindowPoints(target, &mapped, 1);
            target->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(mapped.x, mapped.y));
            return;
        }
    }
    if (mdiTabLook && activeTab >= 0 && GetTabFromPoint(point) == activeTab)
        ActivateMDITab(activeTab);
    CVaroBaseTabWnd::OnLButtonDown(flags, point);
    mdiTabPressed = mdiTabLook && dragging;
    mdiTabMoved = FALSE;
    mdiTabPress = point;
    ClientToScreen(&mdiTabPress);
}

void CVaroTabWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (trackingResize) {
        EndResizeTracking(TRUE);
        return;
    }
    if (draggingSplitter) {
        draggingSplitter = FALSE;
        ::ReleaseCapture();
        return;
    }
    const BOOL mdiTabReleased = mdiTabPressed;
    mdiTabPressed = FALSE;
    CVaroBaseTabWnd::OnLButtonUp(flags, point);
    if (!mdiTabReleased)
        return;
    if (!mdiTabMoved)
        ActivateMDITab(-1);
    else if (IsMDITab() && !IsPtInTabArea(point))
        GetParent()->SendMessage(VaroMoveTabCompleteMessage(), reinterpret_cast<WPARAM>(this),
                                 MAKELPARAM(point.x, point.y));
}

void CVaroTabWnd::EndResizeTracking(BOOL complete)
{
    if (!trackingResize)
        return;
    trackingResize = FALSE;
    DrawResizeTracker(RECT{}, resizeTracker);
    if (GetCapture() == this)
        ::ReleaseCapture();
    if (!complete)
        return;
    RECT window;
    GetWindowRect(&window);
    if (resizeMode == RESIZE_VERT)
        window.right = resizeTracker.right;
    else
        window.bottom = resizeTracker.bottom;
    if (CWnd* parent = GetParent())
        parent->SendMessage(VaroDragCompleteMessage(), reinterpret_cast<WPARAM>(this),
                            reinterpret_cast<LPARAM>(&window));
}

void CVaroTabWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    for (HWND button : buttons) {
        RECT rect;
        ::GetWindowRect(button, &rect);
        if (::PtInRect(&rect, screen))
            return;
    }
    if (CWnd* target = FindTargetWnd(point)) {
        CPoint mapped = point;
        MapWindowPoints(target, &mapped, 1);
        target->SendMessage(WM_LBUTTONDBLCLK, flags, MAKELPARAM(mapped.x, mapped.y));
        return;
    }
    CVaroBaseTabWnd::OnLButtonDblClk(flags, point);
}

void CVaroTabWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (trackingResize) {
        CPoint screen = point;
        ClientToScreen(&screen);
        const RECT old = resizeTracker;
        if (resizeMode == RESIZE_VERT) {
            const int width = RectWidth(resizeTracker);
            const int left = std::clamp(static_cast<int>(screen.x) - width / 2, static_cast<int>(resizeBounds.left),
                                        static_cast<int>(resizeBounds.right) - width);
            ::OffsetRect(&resizeTracker, left - resizeTracker.left, 0);
        } else {
            const int height = RectHeight(resizeTracker);
            const int top = std::clamp(static_cast<int>(screen.y) - height / 2, static_cast<int>(resizeBounds.top),
                                       static_cast<int>(resizeBounds.bottom) - height);
            ::OffsetRect(&resizeTracker, 0, top - resizeTracker.top);
        }
        DrawResizeTracker(resizeTracker, old);
        return;
    }
    if (draggingSplitter) {
        const int minimum = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        const int maximum = scrollBarRight - static_cast<int>(tabsArea.left) - splitterWidth;
        scrollBarWidth = std::max(minimum, std::min(scrollBarRight - static_cast<int>(point.x), maximum));
        RecalcLayout();
        return;
    }
    if (mdiTabPressed && GetCapture() == this) {
        CPoint screen = point;
        ClientToScreen(&screen);
        const int distance = ::GetSystemMetrics(SM_CXDRAG);
        if (!mdiTabMoved && std::abs(screen.x - mdiTabPress.x) < distance &&
            std::abs(screen.y - mdiTabPress.y) < distance)
            return;
        mdiTabMoved = TRUE;
        if (IsMDITab() &&
            GetParent()->SendMessage(VaroTabGroupMouseMoveMessage(), flags, MAKELPARAM(point.x, point.y)))
            return;
    }
    if (!flat) {
        CVaroVisualManager* look = GetVisualManager();
        hotTracking = look->AlwaysHighlightTabs() || (note && look->IsHighlightStyledTabs());
    }
    CVaroBaseTabWnd::OnMouseMove(flags, point);
}

void CVaroTabWnd::OnCancelMode()
{
    if (mdiTabPressed && IsMDITab() && GetCapture() == this)
        GetParent()->SendMessage(VaroCancelTabMoveMessage());
    mdiTabPressed = FALSE;
    EndResizeTracking(FALSE);
    draggingSplitter = FALSE;
    CVaroBaseTabWnd::OnCancelMode();
}

void CVaroTabWnd::DrawResizeTracker(const RECT& newRect, const RECT& oldRect)
{
    const RECT& shape = ::IsRectEmpty(&newRect) ? oldRect : newRect;
    const int thickness = std::min(RectWidth(shape), RectHeight(shape)) / 2 + 1;
    const SIZE size = {thickness, thickness};
    HDC desktop = ::GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!desktop)
        return;
    CDC* dc = CDC::FromHandle(desktop);
    dc->DrawDragRect(&newRect, size, ::IsRectEmpty(&oldRect) ? nullptr : &oldRect, size);
    ::ReleaseDC(nullptr, desktop);
}

void CVaroTabWnd::OnWindowPosChanging(WINDOWPOS* position)
{
    CVaroBaseTabWnd::OnWindowPosChanging(position);
    if (IsMDITab()) {
        position->hwndInsertAfter = HWND_BOTTOM;
        position->flags &= ~SWP_NOZORDER;
    }
}

void CVaroTabWnd::OnSysColorChange()
{
    CVaroBaseTabWnd::OnSysColorChange();
    if (flat && activeTabColor == noColor) {
        SetActiveTabColor(activeTabColor);
        Invalidate();
    }
}

void CVaroTabWnd::OnSettingChange(UINT flags, LPCSTR section)
{
    CVaroBaseTabWnd::OnSettingChange(flags, section);
    if (!flat)
        return;
    SetTabsHeight();
    RecalcLayout();
    UpdateScrollBar();
}

DROPEFFECT CVaroTabWnd::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CVaroTabWnd::OnDragOver(COleDataObject*, DWORD keyState, CPoint point)
{
    // Toolbar buttons are dropped onto the toolbars of a tabbed toolbar only.
    if (!dynamic_cast<CVaroTabbedToolbar*>(GetParent()))
        return DROPEFFECT_NONE;
    const int tab = GetTabFromPoint(point);
    if (tab >= 0 && tab != activeTab) {
        activatingByClick = TRUE;
        SetActiveTab(tab);
        activatingByClick = FALSE;
    }
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// --- Painting -----------------------------------------------------------------

void CVaroTabWnd::OnPaint()
{
    CPaintDC paint(this);
    CVaroMemDC memory(paint.m_hDC, m_hWnd);
    Paint(memory.GetDC());
}

LRESULT CVaroTabWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    Paint(reinterpret_cast<HDC>(wParam));
    return 0;
}

void CVaroTabWnd::Paint(HDC dc)
{
    RECT client;
    GetClientRect(&client);
    ::GetClipBox(dc, &clipBox);

    CVaroVisualManager* look = GetVisualManager();
    CVaroVisualManager::TabFrameColors colors = {};
    look->GetTabFrameColors(this, colors);
    const SavedDcState saved(dc);
    if (GetVisibleTabsNum() > 0 && !::IsRectEmpty(&windowArea))
        ::ExcludeClipRect(dc, windowArea.left, windowArea.top, windowArea.right, windowArea.bottom);

    const BOOL frameErased = look->OnEraseTabsFrame(dc, client, this);
    if (!frameErased && !drawFrame)
        ::FillRect(dc, &client, colors.faceBrush);
    RECT stripSide = client;
    if (location == LocationTop)
        stripSide.bottom = tabsArea.bottom;
    else
        stripSide.top = tabsArea.top;
    look->OnEraseTabsArea(dc, stripSide, this);
    PaintFrame(dc, client, colors, frameErased);
    PaintTabs(dc, colors);

    if (!::IsRectEmpty(&scrollSplitter)) {
        ::FillRect(dc, &scrollSplitter, colors.faceBrush);
        Draw3dRect(dc, scrollSplitter, colors.darkShadow, colors.dark);
        RECT inner = scrollSplitter;
        ::InflateRect(&inner, -1, -1);
        Draw3dRect(dc, inner, colors.highlight, colors.dark);
    }
    if (flat && scrollOffset > 0)
        look::ColorLine(dc, colors.dark, tabsArea.left, tabsArea.top, tabsArea.left, tabsArea.bottom);
    if (!::IsRectEmpty(&resizeEdge)) {
        ::FillRect(dc, &resizeEdge, colors.faceBrush);
        if (resizeMode == RESIZE_VERT)
            look::ColorLine(dc, colors.dark, resizeEdge.left, resizeEdge.top, resizeEdge.left, resizeEdge.bottom);
        else
            look::ColorLine(dc, colors.dark, resizeEdge.left, resizeEdge.top, resizeEdge.right, resizeEdge.top);
    }
}

void CVaroTabWnd::PaintFrame(HDC dc, const RECT& client, const CVaroVisualManager::TabFrameColors& colors,
                             BOOL frameErased)
{
    const int border = GetTabBorderSize();
    const bool top = location == LocationTop;
    const BOOL shown = IsStripShown();
    if (border <= 0) {
        ::FrameRect(dc, &client, flat ? colors.blackBrush : colors.faceBrush);
        return;
    }
    RECT frame = windowArea;
    ::InflateRect(&frame, border + 1, border + 1);
    if (flatFrame) {
        if (drawFrame && !frameErased) {
            const SavedDcState band(dc);
            ::ExcludeClipRect(dc, windowArea.left, windowArea.top, windowArea.right, windowArea.bottom);
            ::FillRect(dc, &frame, colors.faceBrush);
        }
        if (flat) {
            const int y = top ? tabsArea.bottom : tabsArea.top;
            look::ColorLine(dc, colors.black, client.left, y, client.right, y);
        }
        RECT outline = windowArea;
        ::InflateRect(&outline, 1, 1);
        Draw3dRect(dc, outline, colors.face, colors.face);
        if (drawFrame && shown)
            Draw3dRect(dc, outline, colors.dark, colors.dark);
        if (!note) {
            if (top)
                look::ColorLine(dc, colors.highlight, outline.left, outline.top, outline.right, outline.top);
            else
                look::ColorLine(dc, colors.black, outline.left, outline.bottom - 1, outline.right,
                                outline.bottom - 1);
        }
    } else if (drawFrame) {
        Draw3dRect(dc, frame, colors.highlight, colors.darkShadow);
        RECT inner = frame;
        ::InflateRect(&inner, -1, -1);
        Draw3dRect(dc, inner, colors.light, colors.dark);
        {
            const SavedDcState band(dc);
            ::InflateRect(&inner, -1, -1);
            ::ExcludeClipRect(dc, windowArea.left - 1, windowArea.top - 1, windowArea.right + 1,
                              windowArea.bottom + 1);
            ::FillRect(dc, &inner, colors.faceBrush);
        }
        RECT sunken = windowArea;
        ::InflateRect(&sunken, 1, 1);
        Draw3dRect(dc, sunken, colors.darkShadow, colors.highlight);
    }
    if (mdiOutline && top)
        look::ColorPolyline(dc, colors.dark, {{client.left, tabsArea.bottom},
                                              {client.left, client.top},
                                              {client.right - 1, client.top},
                                              {client.right - 1, tabsArea.bottom}});
}

void CVaroTabWnd::PaintTabs(HDC dc, const CVaroVisualManager::TabFrameColors& colors)
{
    if (RectWidth(tabsArea) <= 5 || RectHeight(tabsArea) <= 5 || GetVisibleTabsNum() == 0)
        return;
    const int border = GetTabBorderSize();
    const SavedDcState saved(dc);
    ::IntersectClipRect(dc, tabsArea.left - 1, tabsArea.top - border, tabsArea.right + 1, tabsArea.bottom + border);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, uiGlobals.colorButtonText);
    ::SelectObject(dc, flat ? static_cast<HFONT>(flatFont) : static_cast<HFONT>(uiGlobals.fontRegular));
    const PenHandle blackPen(::CreatePen(PS_SOLID, 1, colors.black));
    for (int i = GetTabsNum() - 1; i >= 0; --i) {
        if (i == activeTab || !tabs[i]->visible)
            continue;
        if (flat) {
            const SelectedObject pen(dc, blackPen);
            const SelectedObject brush(dc, colors.faceBrush);
            DrawFlatTab(dc, i, FALSE);
        } else {
            DrawTab(dc, i, FALSE);
        }
    }
    if (!IsValidTab(activeTab) || !tabs[activeTab]->visible)
        return;
    if (flat) {
        const SelectedObject pen(dc, blackPen);
        const SelectedObject brush(dc, activeTabBrush);
        const SelectedObject font(dc, flatBoldFont);
        ::SetTextColor(dc, GetActiveTabTextColor());
        DrawFlatTab(dc, activeTab, TRUE);
        const RECT& rect = tabs[activeTab]->rect;
        const int y = location == LocationTop ? tabsArea.bottom : tabsArea.top;
        const int slant = tabsHeight / 2;
        look::ColorLine(dc, GetActiveTabColor(), rect.left + (location == LocationTop ? 1 : slant), y,
                        rect.right - (location == LocationTop ? 0 : slant), y);
    } else {
        ::SetTextColor(dc, uiGlobals.colorWindowText);
        const BOOL bold = boldActiveTab && (!IsMDITab() || activeTabGroup);
        const SelectedObject font(dc, bold ? static_cast<HFONT>(uiGlobals.fontBold)
                                           : static_cast<HFONT>(uiGlobals.fontRegular));
        DrawTab(dc, activeTab, TRUE);
    }
}

void CVaroTabWnd::DrawTab(HDC dc, int index, BOOL active)
{
    const RECT& rect = tabs[index]->rect;
    RECT overlap;
    if (!::IntersectRect(&overlap, &rect, &clipBox))
        return;
    if (IsSlantedOrLeaf() && rect.left < tabsArea.left)
        return;
    GetVisualManager()->OnDrawTab(dc, rect, index, active, this);
}

void CVaroTabWnd::DrawFlatTab(HDC dc, int index, BOOL active)
{
    GetVisualManager()->OnDrawTab(dc, tabs[index]->rect, index, active, this);
}
