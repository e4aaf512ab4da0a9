#include "frames/BaseTabWnd.h"


#include <algorithm>
#include <utility>

#include "classlib/core/Exceptions.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/files/Archive.h"
#include "classlib/gdi/Font.h"
#include "classlib/ole/OleDataObject.h"
#include "commandbars/ToolBar.h"
#include "commandbars/TooltipManager.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockManager.h"
#include "docking/DockingCBWrapper.h"
#include "docking/DockingControlBar.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNAMIC(CVaroTabInfo, CObject)
IMPLEMENT_DYNAMIC(CVaroBaseTabWnd, CWnd)

namespace {

// No tab window holds more tabs than this; a saved form that claims more is damaged.
constexpr int maxSavedTabs = 4096;
constexpr UINT renameEditId = 1;

UINT RegisteredMessage(const char* name)
{
    return RegisterWindowMessageA(name);
}

std::string WindowClassName(CWnd* window)
{
    char name[64] = {};
    if (window && window->m_hWnd)
        ::GetClassNameA(window->m_hWnd, name, sizeof(name));
    return name;
}

std::string LoadLabel(UINT id)
{
    CString text;
    text.LoadString(id);
    return static_cast<const char*>(text);
}

// The format in which toolbar buttons travel while toolbars are customised.
CLIPFORMAT ToolbarButtonFormat()
{
    static const CLIPFORMAT format = [] {
        char name[64];
        wsprintfA(name, "VornToolbarButton%lx", static_cast<unsigned long>(GetCurrentProcessId()));
        return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name));
    }();
    return format;
}

BOOL CarriesToolbarButton(COleDataObject* data)
{
    return CVaroToolBar::IsCustomizeMode() && data && data->IsDataAvailable(ToolbarButtonFormat());
}

} // namespace

UINT VaroChangingActiveTabMessage()
{
    static const UINT message = RegisteredMessage("VornM_ON_CHANGING_ACTIVE_TAB");
    return message;
}

UINT VaroChangeActiveTabMessage()
{
    static const UINT message = RegisteredMessage("VornM_ONCHANGE_ACTIVE_TAB");
    return message;
}

UINT VaroMoveTabMessage()
{
    static const UINT message = RegisteredMessage("VornM_ON_MOVE_TAB");
    return message;
}

UINT VaroRenameTabMessage()
{
    static const UINT message = RegisteredMessage("VornM_ON_RENAME_TAB");
    return message;
}

UINT VaroGetTabToolTipMessage()
{
    static const UINT message = RegisteredMessage("VornM_ON_GET_TAB_TOOLTIP");
    return message;
}

CVaroTabInfo::CVaroTabInfo(const std::string& label, int iconIndex, CWnd* window, int id, BOOL detachable)
    : label(label), iconIndex(iconIndex), window(window), isListView(WindowClassName(window) == "SysListView32"),
      id(id), detachable(detachable)
{
}

CVaroTabInfo::~CVaroTabInfo()
{
    if (icon)
        ::DestroyIcon(icon);
}

DROPEFFECT CVaroTabDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return CarriesToolbarButton(data) ? owner->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CVaroTabDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    if (CarriesToolbarButton(data))
        return owner->OnDragOver(data, keyState, point);
    // Anything else dragged over a tab brings that tab to the front.
    const int tab = owner->GetTabFromPoint(point);
    if (tab >= 0 && tab != owner->GetActiveTab())
        owner->SetActiveTab(tab);
    return DROPEFFECT_NONE;
}

void CVaroTabDropTarget::OnDragLeave(CWnd*)
{
    if (CVaroToolBar::IsCustomizeMode())
        owner->OnDragLeave();
}

BOOL CVaroTabDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    return CarriesToolbarButton(data) && owner->OnDrop(data, effect, point);
}

BEGIN_MESSAGE_MAP(CVaroBaseTabWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_WINDOWPOSCHANGED()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedToolTipText)
END_MESSAGE_MAP()

CVaroBaseTabWnd::CVaroBaseTabWnd()
{
    InitAutoColors();
}

CVaroBaseTabWnd::~CVaroBaseTabWnd()
{
    CloseRenameEdit();
}

// --- Tabs ---------------------------------------------------------------------

int CVaroBaseTabWnd::AddTab(CWnd* window, UINT labelId, int image, BOOL detachable)
{
    return InsertTab(window, LoadLabel(labelId), -1, image, detachable);
}

int CVaroBaseTabWnd::AddTab(CWnd* window, const std::string& label, int image, BOOL detachable)
{
    return InsertTab(window, label, -1, image, detachable);
}

int CVaroBaseTabWnd::InsertTab(CWnd* window, UINT labelId, int position, int image, BOOL detachable)
{
    return InsertTab(window, LoadLabel(labelId), position, image, detachable);
}

int CVaroBaseTabWnd::InsertTab(CWnd* window, const std::string& label, int position, int image, BOOL detachable)
{
    if (!window || (window->m_hWnd && window->GetDlgCtrlID() == -1))
        return -1;
    window = CreateWrapper(window, label, detachable);
    if (m_hWnd && !IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    if (position < 0 || position > GetTabsNum())
        position = GetTabsNum();

    const BOOL dockingPane = window->IsKindOf(RUNTIME_CLASS(CVaroDockingControlBar));
    auto tab = std::make_unique<CVaroTabInfo>(label, image, window, nextTabId, detachable && dockingPane);
    AddToolFor(*tab);
    const CWnd* previousActive = GetActiveWnd();
    tabs.insert(tabs.begin() + position, std::move(tab));
    ++nextTabId;
    OnChangeTabs();
    RecalcLayout();

    if (GetTabsNum() == 1) {
        SetActiveTab(0);
        return position;
    }
    // A tab inserted before the active one keeps the active tab where it is
    // shown; one inserted at the active position becomes the active tab.
    if (position < activeTab)
        ++activeTab;
    if (position == activeTab) {
        if (hideInactiveWindows && previousActive && previousActive->m_hWnd)
            const_cast<CWnd*>(previousActive)->ShowWindow(SW_HIDE);
        if (window->m_hWnd)
            window->ShowWindow(SW_SHOW);
    } else if (hideInactiveWindows) {
        if (window->m_hWnd)
            window->ShowWindow(SW_HIDE);
    } else if (previousActive && previousActive->m_hWnd) {
        ::SetWindowPos(previousActive->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return position;
}

CWnd* CVaroBaseTabWnd::CreateWrapper(CWnd* window, const std::string& label, BOOL detachable)
{
    if (window->IsKindOf(RUNTIME_CLASS(CVaroDockingControlBar)) || !detachable || !wrapPlainWindows)
        return window;
    CRuntimeClass* runtimeClass = wrapperClass ? wrapperClass : RUNTIME_CLASS(CVaroDockingCBWrapper);
    CObject* made = runtimeClass->CreateObject();
    auto* wrapper = dynamic_cast<CVaroDockingCBWrapper*>(made);
    if (!wrapper) {
        delete made;
        return window;
    }
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(window))
        style |= bar->GetBarStyle();
    if (!wrapper->Create(label.c_str(), this, wrapper->defaultRect, TRUE, window->GetDlgCtrlID(), style)) {
        delete wrapper;
        return window;
    }
    wrapper->SetWrappedWnd(window);
    // The window's label shows on its tab; a caption comes back when it docks on its own.
    wrapper->ShowCaption(FALSE);
    return wrapper;
}

BOOL CVaroBaseTabWnd::RemoveTab(int index, BOOL recalc)
{
    if (!IsValidTab(index))
        return FALSE;
    if (GetTabsNum() == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    std::unique_ptr<CVaroTabInfo> removed = std::move(tabs[index]);
    tabs.erase(tabs.begin() + index);
    if (toolTip && toolTip->m_hWnd)
        toolTip->DelTool(this, removed->id);
    if (destroyTabWindows && removed->window && removed->window->m_hWnd)
        removed->window->DestroyWindow();
    removed.reset();

    // A tab removed before the active one leaves the same tab active.
    int chosen = -1;
    if (activeTab == index) {
        int last = -1;
        chosen = activateLastVisible && GetLastVisibleTab(last) ? last : ChooseTabAfterRemoval(index);
        activeTab = -1;
    } else if (activeTab > index) {
        --activeTab;
    }
    if (highlightedTab >= GetTabsNum())
        highlightedTab = -1;
    OnChangeTabs();
    if (recalc) {
        RecalcLayout();
        if (chosen >= 0) {
            int next = -1;
            FindNextVisibleTab(chosen, next);
            if (next >= 0)
                SetActiveTab(next);
        }
    }
    return TRUE;
}

int CVaroBaseTabWnd::ChooseTabAfterRemoval(int removed) const
{
    for (int i = removed; i < GetTabsNum(); ++i)
        if (tabs[i]->visible)
            return i;
    for (int i = std::min(removed, GetTabsNum()) - 1; i >= 0; --i)
        if (tabs[i]->visible)
            return i;
    return -1;
}

void CVaroBaseTabWnd::RemoveAllTabs()
{
    activeTab = -1;
    highlightedTab = -1;
    nextTabId = 1;
    while (!tabs.empty()) {
        std::unique_ptr<CVaroTabInfo> tab = std::move(tabs.back());
        tabs.pop_back();
        if (toolTip && toolTip->m_hWnd)
            toolTip->DelTool(this, tab->id);
        if (destroyTabWindows && tab->window && tab->window->m_hWnd)
            tab->window->DestroyWindow();
    }
    OnChangeTabs();
    RecalcLayout();
    FireChangeActiveTab(-1);
}

int CVaroBaseTabWnd::GetVisibleTabsNum() const
{
    return static_cast<int>(std::count_if(tabs.begin(), tabs.end(), [](const auto& tab) { return tab->visible; }));
}

BOOL CVaroBaseTabWnd::ShowTab(int index, BOOL show, BOOL recalc, BOOL activate)
{
    if (!IsValidTab(index))
        return FALSE;
    CVaroTabInfo& tab = *tabs[index];
    if (tab.visible == show)
        return TRUE;
    const int visibleBefore = GetVisibleTabsNum();
    tab.visible = show;
    int candidate = -1;
    BOOL activeHidden = FALSE;
    if (show) {
        candidate = visibleBefore == 0 ? index : activeTab;
    } else {
        if (hideInactiveWindows && tab.window && tab.window->m_hWnd)
            tab.window->ShowWindow(SW_HIDE);
        if (activeTab == index) {
            candidate = ChooseTabAfterRemoval(index + 1);
            activeTab = -1;
            activeHidden = candidate >= 0;
        }
    }
    if (recalc)
        RecalcLayout();
    if (candidate >= 0 && (activeHidden || activate || visibleBefore == 0))
        SetActiveTab(candidate);
    return TRUE;
}

void CVaroBaseTabWnd::ReleaseTabs()
{
    // The tabs leave the list first: a bar that removes its own tab while it
    // is destroyed then finds none.
    std::vector<std::unique_ptr<CVaroTabInfo>> released = std::move(tabs);
    tabs.clear();
    activeTab = -1;
    if (destroyTabWindows)
        for (const auto& tab : released)
            if (tab->window && tab->window->m_hWnd)
                tab->window->DestroyWindow();
    CVaroTooltipManager::DeleteToolTip(toolTip);
}

// --- Queries ------------------------------------------------------------------

CWnd* CVaroBaseTabWnd::GetTabWnd(int index) const
{
    return IsValidTab(index) ? tabs[index]->window : nullptr;
}

CWnd* CVaroBaseTabWnd::GetTabWndNoWrapper(int index) const
{
    CWnd* window = GetTabWnd(index);
    if (auto* wrapper = dynamic_cast<CVaroDockingCBWrapper*>(window); wrapper && wrapper->GetWrappedWnd())
        return wrapper->GetWrappedWnd();
    return window;
}

CWnd* CVaroBaseTabWnd::GetActiveWnd() const
{
    return GetTabWnd(activeTab);
}

BOOL CVaroBaseTabWnd::GetTabRect(int index, RECT& rect) const
{
    rect = {};
    if (!IsValidTab(index) || !tabs[index]->visible)
        return FALSE;
    rect = tabs[index]->rect;
    return TRUE;
}

BOOL CVaroBaseTabWnd::GetTabLabel(int index, std::string& label) const
{
    label.clear();
    if (!IsValidTab(index))
        return FALSE;
    if (!tabs[index]->labelHidden)
        label = tabs[index]->label;
    return TRUE;
}

int CVaroBaseTabWnd::GetTabIcon(int index) const
{
    return IsValidTab(index) ? tabs[index]->iconIndex : -1;
}

HICON CVaroBaseTabWnd::GetTabHicon(int index) const
{
    return IsValidTab(index) ? tabs[index]->icon : nullptr;
}

BOOL CVaroBaseTabWnd::IsTabIconOnly(int index) const
{
    return IsValidTab(index) && tabs[index]->labelHidden;
}

COLORREF CVaroBaseTabWnd::GetTabTextColor(int index) const
{
    return IsValidTab(index) ? tabs[index]->textColor : noColor;
}

int CVaroBaseTabWnd::GetTabFullWidth(int index) const
{
    return IsValidTab(index) ? tabs[index]->fullWidth : 0;
}

BOOL CVaroBaseTabWnd::IsTabDetachable(int index) const
{
    return IsValidTab(index) && tabs[index]->detachable;
}

BOOL CVaroBaseTabWnd::IsTabVisible(int index) const
{
    return IsValidTab(index) && tabs[index]->visible;
}

int CVaroBaseTabWnd::GetTabID(int index) const
{
    return IsValidTab(index) ? tabs[index]->id : -1;
}

int CVaroBaseTabWnd::GetTabFromPoint(CPoint point) const
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (tabs[i]->visible && ::PtInRect(&tabs[i]->rect, point))
            return i;
    return -1;
}

int CVaroBaseTabWnd::GetTabFromHwnd(HWND window) const
{
    for (int i = 0; i < GetTabsNum(); ++i) {
        const CWnd* tab = tabs[i]->window;
        if (tab && tab->m_hWnd == window)
            return i;
        if (CWnd* unwrapped = GetTabWndNoWrapper(i); unwrapped && unwrapped->m_hWnd == window && window)
            return i;
    }
    return -1;
}

int CVaroBaseTabWnd::GetTabByID(int id) const
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (tabs[i]->id == id)
            return i;
    return -1;
}

CWnd* CVaroBaseTabWnd::FindNextVisibleTab(int start, int& index) const
{
    index = -1;
    if (GetTabsNum() == 0)
        return nullptr;
    if (start < 0 || start >= GetTabsNum())
        start = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass == 0 ? start : 0; i < (pass == 0 ? GetTabsNum() : start); ++i)
            if (tabs[i]->visible) {
                index = i;
                return tabs[i]->window;
            }
    }
    return nullptr;
}

CWnd* CVaroBaseTabWnd::GetLastVisibleTab(int& index) const
{
    for (index = GetTabsNum() - 1; index >= 0; --index)
        if (tabs[index]->visible)
            return tabs[index]->window;
    return nullptr;
}

void CVaroBaseTabWnd::GetMaxWindowSize(SIZE& size) const
{
    size = {0, 0};
    for (const auto& tab : tabs) {
        if (!tab->window || !tab->window->m_hWnd)
            continue;
        SIZE window;
        if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(tab->window)) {
            window = bar->CalcFixedLayout(FALSE, bar->IsHorizontal());
        } else {
            RECT rect;
            tab->window->GetWindowRect(&rect);
            window = {rect.right - rect.left, rect.bottom - rect.top};
        }
        size.cx = std::max(size.cx, window.cx);
        size.cy = std::max(size.cy, window.cy);
    }
}

// --- Tab attributes -----------------------------------------------------------

BOOL CVaroBaseTabWnd::SetTabLabel(int index, const std::string& label)
{
    if (!IsValidTab(index) || label.empty())
        return FALSE;
    CVaroTabInfo& tab = *tabs[index];
    tab.label = label;
    UpdateToolFor(tab);
    if (tab.window && tab.window->m_hWnd)
        tab.window->SetWindowText(label.c_str());
    RecalcLayout();
    if (index == activeTab)
        ApplyTabLabelToTabbedBar(index);
    return TRUE;
}

void CVaroBaseTabWnd::ApplyTabLabelToTabbedBar(int index)
{
    auto* bar = dynamic_cast<CVaroBaseTabbedBar*>(GetParent());
    if (!bar || !bar->GetCaptionFromTab() || !IsValidTab(index))
        return;
    bar->SetWindowText(tabs[index]->label.c_str());
    CWnd* framed = bar;
    if (CVaroMiniFrameWnd* mini = bar->GetParentMiniFrame())
        framed = mini;
    framed->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CVaroBaseTabWnd::SetTabIcon(int index, int image)
{
    if (!IsValidTab(index))
        return FALSE;
    CVaroTabInfo& tab = *tabs[index];
    if (tab.icon) {
        ::DestroyIcon(tab.icon);
        tab.icon = nullptr;
    }
    tab.iconIndex = image;
    return TRUE;
}

BOOL CVaroBaseTabWnd::SetTabIconOnly(int index, BOOL iconOnly, BOOL alwaysTooltip)
{
    if (!IsValidTab(index))
        return FALSE;
    tabs[index]->labelHidden = iconOnly;
    tabs[index]->alwaysTooltip = alwaysTooltip;
    RecalcLayout();
    return TRUE;
}

BOOL CVaroBaseTabWnd::SetTabHicon(int index, HICON icon)
{
    if (!IsValidTab(index))
        return FALSE;
    CVaroTabInfo& tab = *tabs[index];
    if (tab.icon)
        ::DestroyIcon(tab.icon);
    tab.icon = icon ? ::CopyIcon(icon) : nullptr;
    tab.iconIndex = -1;
    if (tab.icon) {
        imageSize.cx = std::max<LONG>(imageSize.cx, uiGlobals.smallIconWidth);
        imageSize.cy = std::max<LONG>(imageSize.cy, uiGlobals.smallIconHeight);
    }
    SetTabsHeight();
    return TRUE;
}

BOOL CVaroBaseTabWnd::SetTabBkColor(int index, COLORREF color)
{
    if (!IsValidTab(index))
        return FALSE;
    tabs[index]->backColor = color;
    return TRUE;
}

BOOL CVaroBaseTabWnd::SetTabTextColor(int index, COLORREF color)
{
    if (!IsValidTab(index))
        return FALSE;
    tabs[index]->textColor = color;
    return TRUE;
}

COLORREF CVaroBaseTabWnd::GetTabBkColor(int index)
{
    if (!IsValidTab(index))
        return noColor;
    COLORREF& color = tabs[index]->backColor;
    // A tab keeps the automatic colour it got, so that it keeps it when tabs move.
    if (color == noColor && autoColor && !autoColors.empty())
        color = autoColors[index % autoColors.size()];
    return color;
}

BOOL CVaroBaseTabWnd::HasColoredTabs()
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (GetTabBkColor(i) != noColor)
            return TRUE;
    return FALSE;
}

BOOL CVaroBaseTabWnd::EnableTabDetach(int index, BOOL enable)
{
    if (!IsValidTab(index))
        return FALSE;
    tabs[index]->detachable = enable;
    return TRUE;
}

void CVaroBaseTabWnd::InitAutoColors()
{
    if (!builtInColors)
        return;
    if (uiGlobals.bitsPerPixel > 8)
        autoColors = {RGB(148, 175, 230), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                      RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(213, 164, 187)};
    else
        autoColors = {RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(192, 192, 192), RGB(255, 255, 0)};
}

void CVaroBaseTabWnd::SetAutoColors(const std::vector<COLORREF>& colors)
{
    // An empty list goes back to the built-in colours.
    builtInColors = colors.empty();
    autoColors = colors;
    InitAutoColors();
}

void CVaroBaseTabWnd::EnableAutoColor(BOOL enable)
{
    if (autoColor && !enable)
        for (auto& tab : tabs)
            tab->backColor = noColor;
    autoColor = enable;
    InitAutoColors();
    if (m_hWnd)
        Invalidate();
}

void CVaroBaseTabWnd::SetActiveTabColor(COLORREF color)
{
    activeTabColor = color;
    activeTabBrush = BrushHandle(::CreateSolidBrush(GetActiveTabColor()));
}

COLORREF CVaroBaseTabWnd::GetActiveTabColor() const
{
    return activeTabColor == noColor ? uiGlobals.colorWindow : activeTabColor;
}

COLORREF CVaroBaseTabWnd::GetActiveTabTextColor() const
{
    return activeTabTextColor == noColor ? uiGlobals.colorWindowText : activeTabTextColor;
}

// --- Images -------------------------------------------------------------------

BOOL CVaroBaseTabWnd::SetImageList(HIMAGELIST list)
{
    images.DeleteImageList();
    imageSize = {0, 0};
    int cx = 0, cy = 0;
    if (list && ImageList_GetImageCount(list) > 0 && ImageList_GetIconSize(list, &cx, &cy))
        imageSize = {cx, cy};
    borrowedImages = list;
    SetTabsHeight();
    return TRUE;
}

BOOL CVaroBaseTabWnd::SetImageList(UINT bitmapId, int imageWidth, COLORREF transparent)
{
    HBITMAP loaded = static_cast<HBITMAP>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!loaded || imageWidth <= 0)
        return loaded ? (::DeleteObject(loaded), FALSE) : FALSE;
    const BitmapHandle bitmap(loaded);
    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof(info), &info);
    UINT depth = ILC_COLOR4;
    switch (info.bmBitsPixel) {
    case 8: depth = ILC_COLOR8; break;
    case 16: depth = ILC_COLOR16; break;
    case 24: depth = ILC_COLOR24; break;
    case 32: depth = ILC_COLOR32; break;
    default: break;
    }
    if (transparent != noColor)
        depth |= ILC_MASK;
    images.DeleteImageList();
    if (!images.Create(imageWidth, info.bmHeight, depth, 0, 0))
        return FALSE;
    ImageList_AddMasked(images.m_hImageList, bitmap, transparent == noColor ? CLR_NONE : transparent);
    imageSize = {imageWidth, info.bmHeight};
    SetTabsHeight();
    return TRUE;
}

void CVaroBaseTabWnd::ClearImageList()
{
    images.DeleteImageList();
    imageSize = {0, 0};
    SetTabsHeight();
}

void CVaroBaseTabWnd::ResetImageList()
{
    images.DeleteImageList();
    borrowedImages = nullptr;
    iconImages.clear();
}

HIMAGELIST CVaroBaseTabWnd::GetImageList() const
{
    return images.m_hImageList ? images.m_hImageList : borrowedImages;
}

BOOL CVaroBaseTabWnd::HasImage(int index) const
{
    if (!IsValidTab(index))
        return FALSE;
    return tabs[index]->icon || (tabs[index]->iconIndex >= 0 && GetImageList());
}

void CVaroBaseTabWnd::SetTabsHeight()
{
    tabsHeight = uiGlobals.textHeight + 5;
    if (imageSize.cy > 0)
        tabsHeight = std::max<int>(tabsHeight, imageSize.cy + 7);
}

// --- Layout options -----------------------------------------------------------

void CVaroBaseTabWnd::SetTabBorderSize(int size, BOOL repaint)
{
    if (size == -1)
        size = 2;
    if (size == borderSize)
        return;
    borderSize = size;
    RecalcLayout();
    if (repaint && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVaroBaseTabWnd::SetLocation(Location newLocation)
{
    location = newLocation;
    RecalcLayout();
    if (CWnd* parent = m_hWnd ? GetParent() : nullptr)
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVaroBaseTabWnd::HideSingleTab(BOOL hide)
{
    if (hideSingleTab == hide)
        return;
    hideSingleTab = hide;
    if (m_hWnd)
        RecalcLayout();
}

void CVaroBaseTabWnd::RedrawTab(int index)
{
    if (!m_hWnd || !IsValidTab(index))
        return;
    InvalidateRect(&tabs[index]->rect);
    UpdateWindow();
}

void CVaroBaseTabWnd::SetMDITabLook(BOOL look, BOOL redraw)
{
    mdiTabLook = look;
    if (redraw && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// --- Order --------------------------------------------------------------------

void CVaroBaseTabWnd::SwapTabs(int first, int second)
{
    if (IsValidTab(first) && IsValidTab(second))
        std::swap(tabs[first], tabs[second]);
}

void CVaroBaseTabWnd::MoveTab(int from, int to)
{
    if (!IsValidTab(from) || to < -1 || to >= GetTabsNum())
        return;
    const CVaroTabInfo* active = IsValidTab(activeTab) ? tabs[activeTab].get() : nullptr;
    std::unique_ptr<CVaroTabInfo> moved = std::move(tabs[from]);
    tabs.erase(tabs.begin() + from);
    tabs.insert(to == -1 ? tabs.end() : tabs.begin() + to, std::move(moved));
    for (int i = 0; i < GetTabsNum(); ++i)
        if (tabs[i].get() == active && i != activeTab) {
            activeTab = -1;
            // Only the place of the active tab changed: a parent that refuses
            // the change must not leave the shown window without a tab.
            if (!SetActiveTab(i)) {
                activeTab = i;
                FireChangeActiveTab(i);
            }
            break;
        }
    RecalcLayout();
}

BOOL CVaroBaseTabWnd::SetTabsOrder(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != GetTabsNum())
        return FALSE;
    std::vector<bool> seen(order.size());
    for (int old : order) {
        // Every tab exactly once: anything else would lose or double a tab.
        if (old < 0 || old >= GetTabsNum() || seen[old])
            return FALSE;
        seen[old] = true;
    }
    std::vector<std::unique_ptr<CVaroTabInfo>> reordered;
    int newActive = -1;
    for (int j = 0; j < GetTabsNum(); ++j) {
        if (order[j] == activeTab)
            newActive = j;
        reordered.push_back(std::move(tabs[order[j]]));
    }
    tabs = std::move(reordered);
    activeTab = newActive;
    return TRUE;
}

// --- Notifications ------------------------------------------------------------

LRESULT CVaroBaseTabWnd::NotifyParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    CWnd* parent = GetParent();
    LRESULT result = parent ? parent->SendMessage(message, wParam, lParam) : 0;
    if (result == 0) {
        CWnd* frame = GetTopLevelFrame();
        if (frame && frame != parent)
            result = frame->SendMessage(message, wParam, lParam);
    }
    return result;
}

void CVaroBaseTabWnd::FireChangeActiveTab(int index)
{
    NotifyParentAndFrame(VaroChangeActiveTabMessage(), static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(this));
}

BOOL CVaroBaseTabWnd::FireChangingActiveTab(int index)
{
    return NotifyParentAndFrame(VaroChangingActiveTabMessage(), static_cast<WPARAM>(index),
                                reinterpret_cast<LPARAM>(this)) != 0;
}

// --- Tooltips -----------------------------------------------------------------

void CVaroBaseTabWnd::AddToolFor(const CVaroTabInfo& tab)
{
    if (!toolTip || !toolTip->m_hWnd)
        return;
    const RECT empty = {};
    toolTip->AddTool(this, customToolTips ? LPSTR_TEXTCALLBACKA : tab.label.c_str(), &empty, tab.id);
}

void CVaroBaseTabWnd::UpdateToolFor(const CVaroTabInfo& tab)
{
    if (!toolTip || !toolTip->m_hWnd)
        return;
    if (customToolTips) {
        toolTip->DelTool(this, tab.id);
        toolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &tab.rect, tab.id);
    } else {
        toolTip->UpdateTipText(tab.label.c_str(), this, tab.id);
    }
}

void CVaroBaseTabWnd::EnableCustomToolTips(BOOL enable)
{
    customToolTips = enable;
    for (const auto& tab : tabs)
        UpdateToolFor(*tab);
    RecalcLayout();
}

BOOL CVaroBaseTabWnd::OnNeedToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    if (!toolTip || header->hwndFrom != toolTip->m_hWnd)
        return FALSE;
    static CVaroTabToolTipInfo info;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    info.text.clear();
    info.tabWnd = this;
    info.tab = GetTabFromPoint(point);
    NotifyParentAndFrame(VaroGetTabToolTipMessage(), 0, reinterpret_cast<LPARAM>(&info));
    if (info.text.empty())
        return FALSE;
    reinterpret_cast<NMTTDISPINFOA*>(header)->lpszText = const_cast<char*>(info.text.c_str());
    *result = 0;
    return TRUE;
}

// --- Renaming -----------------------------------------------------------------

BOOL CVaroBaseTabWnd::StartRenameTab(int index)
{
    if (!inPlaceEdit || !IsValidTab(index) || ::IsRectEmpty(&tabs[index]->rect) || !m_hWnd)
        return FALSE;
    CloseRenameEdit();
    RECT rect = tabs[index]->rect;
    AdjustEditRect(rect);
    auto edit = std::make_unique<CEdit>();
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, renameEditId))
        return FALSE;
    edit->SetFont(CFont::FromHandle(uiGlobals.fontRegular));
    edit->SetWindowText(tabs[index]->label.c_str());
    edit->SetSel(0, -1);
    edit->SetFocus();
    renameEdit = std::move(edit);
    renamedTab = index;
    SetCapture();
    return TRUE;
}

BOOL CVaroBaseTabWnd::RenameTab()
{
    if (!renameEdit || !renameEdit->m_hWnd)
        return FALSE;
    CString text;
    renameEdit->GetWindowText(text);
    const std::string label = static_cast<const char*>(text);
    if (label.empty() || !OnRenameTab(renamedTab, label))
        return FALSE;
    CWnd* parent = GetParent();
    if (parent && parent->SendMessage(VaroRenameTabMessage(), static_cast<WPARAM>(renamedTab),
                                      reinterpret_cast<LPARAM>(label.c_str())) != 0)
        return FALSE;
    return SetTabLabel(renamedTab, label);
}

void CVaroBaseTabWnd::CloseRenameEdit()
{
    if (!renameEdit)
        return;
    std::unique_ptr<CEdit> edit = std::move(renameEdit);
    if (edit->m_hWnd)
        edit->DestroyWindow();
    renamedTab = -1;
    if (m_hWnd && GetCapture() == this)
        ::ReleaseCapture();
}

BOOL CVaroBaseTabWnd::PreTranslateMessage(MSG* msg)
{
    if (!renameEdit || !renameEdit->m_hWnd)
        return CWnd::PreTranslateMessage(msg);
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            if (RenameTab())
                CloseRenameEdit();
            else
                ::MessageBeep(MB_OK);
            return TRUE;
        }
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
            CloseRenameEdit();
            return TRUE;
        }
        return FALSE;
    }
    if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) {
        CPoint screen(msg->lParam);
        ::ClientToScreen(msg->hwnd, &screen);
        RECT edit;
        renameEdit->GetWindowRect(&edit);
        if (::PtInRect(&edit, screen)) {
            CPoint inEdit = screen;
            renameEdit->ScreenToClient(&inEdit);
            renameEdit->SendMessage(msg->message, msg->wParam, MAKELPARAM(inEdit.x, inEdit.y));
            return TRUE;
        }
        if (msg->message != WM_MOUSEMOVE)
            CloseRenameEdit();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

// --- Detaching ----------------------------------------------------------------

BOOL CVaroBaseTabWnd::DetachTab(int method, int index, BOOL hide)
{
    index = ResolveTabIndex(index);
    if (!IsTabDetachable(index))
        return FALSE;
    auto* bar = dynamic_cast<CVaroControlBar*>(tabs[index]->window);
    if (!bar || !bar->CanFloat())
        return FALSE;
    if (method == DetachByMouse && !MovedPastDragDistance())
        return FALSE;
    auto* tabbedBar = dynamic_cast<CVaroBaseTabbedBar*>(GetParent());
    if (!tabbedBar)
        return FALSE;
    if (!tabbedBar->CanFloat() && GetVisibleTabsNum() <= 1)
        return FALSE;
    const BOOL outline = method == DetachByMouse && (CVaroDockManager::GetDockMode() & 2) != 0;
    if (outline)
        hide = TRUE;
    if (index != activeTab && bar->m_hWnd)
        bar->ShowWindow(SW_SHOW);
    if (!tabbedBar->FloatTab(bar, index, method, hide))
        return FALSE;
    if (tabbedBar->GetTabCount() > 0 && tabbedBar->GetVisibleTabCount() == 0)
        tabbedBar->ShowBar(FALSE, FALSE, FALSE);
    if (m_hWnd)
        RecalcLayout();
    if (CVaroMiniFrameWnd* mini = bar->GetParentMiniFrame()) {
        if (outline) {
            ::ReleaseCapture();
            // The pane's frame, hidden until the button is released, goes on with the drag as an outline.
            mini->EnterDragMode(nullptr);
        }
        // Activating a frame the mouse still drags ends the drag: under X the
        // new window is mapped again as a managed one, which takes the focus
        // from the program and with it the capture.
        if (!mini->IsDragging())
            mini->SetFocus();
    }
    return TRUE;
}

BOOL CVaroBaseTabWnd::MovedPastDragDistance() const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    return std::abs(cursor.x - dragPressScreen.x) >= ::GetSystemMetrics(SM_CXDRAG) ||
           std::abs(cursor.y - dragPressScreen.y) >= ::GetSystemMetrics(SM_CYDRAG);
}

// --- Saved form ---------------------------------------------------------------

void CVaroBaseTabWnd::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << GetTabsNum();
        for (const auto& tab : tabs) {
            archive << CString(tab->label.c_str());
            archive << static_cast<int>(tab->visible);
            archive << (tab->window && tab->window->m_hWnd ? tab->window->GetDlgCtrlID() : 0);
            archive << static_cast<int>(tab->detachable);
            archive << static_cast<int>(tab->textColor);
            archive << static_cast<int>(tab->backColor);
        }
        archive << activeTab;
        archive << static_cast<int>(location);
        return;
    }
    // Read everything before keeping anything: a damaged form leaves nothing behind.
    restoredTabs.clear();
    int count = 0;
    archive >> count;
    if (count < 0 || count > maxSavedTabs)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<RestoredTab> loaded;
    for (int i = 0; i < count; ++i) {
        RestoredTab tab;
        CString label;
        archive >> label;
        tab.label = static_cast<const char*>(label);
        archive >> tab.visible >> tab.controlId >> tab.detachable >> tab.textColor >> tab.backColor;
        if ((tab.visible != FALSE && tab.visible != TRUE) || (tab.detachable != FALSE && tab.detachable != TRUE))
            AfxThrowArchiveException(CArchiveException::badIndex);
        loaded.push_back(std::move(tab));
    }
    int active = -1, savedLocation = 0;
    archive >> active >> savedLocation;
    if (active < -1 || active >= count || (savedLocation != LocationBottom && savedLocation != LocationTop))
        AfxThrowArchiveException(CArchiveException::badIndex);
    restoredTabs = std::move(loaded);
    restoredActiveTab = active;
    restoredLocation = savedLocation;
}

void CVaroBaseTabWnd::ApplyRestoredTabInfo(BOOL useSavedOrder)
{
    // Nothing was loaded, or what was loaded was refused.
    if (restoredTabs.empty())
        return;
    auto findTab = [this](int controlId) {
        for (int i = 0; i < GetTabsNum(); ++i)
            if (tabs[i]->window && tabs[i]->window->m_hWnd && tabs[i]->window->GetDlgCtrlID() == controlId)
                return i;
        return -1;
    };
    auto* tabbedBar = dynamic_cast<CVaroBaseTabbedBar*>(GetParent());
    // Panes saved here that now live elsewhere come back as tabs of this window.
    CVaroDockManager* manager = tabbedBar ? CVaroGlobalUtils::GetDockManager(tabbedBar) : nullptr;
    for (const RestoredTab& saved : restoredTabs) {
        if (findTab(saved.controlId) >= 0 || !manager)
            continue;
        auto* pane = dynamic_cast<CVaroDockingControlBar*>(manager->FindBarByID(static_cast<UINT>(saved.controlId)));
        if (pane && pane != tabbedBar)
            tabbedBar->AddTab(pane, saved.visible, FALSE, saved.detachable);
    }
    for (int j = 0; j < static_cast<int>(restoredTabs.size()); ++j) {
        const RestoredTab& saved = restoredTabs[j];
        int index = findTab(saved.controlId);
        if (index < 0)
            continue;
        CVaroTabInfo& tab = *tabs[index];
        tab.label = saved.label;
        tab.textColor = static_cast<COLORREF>(saved.textColor);
        tab.backColor = static_cast<COLORREF>(saved.backColor);
        tab.detachable = saved.detachable;
        ShowTab(index, saved.visible, FALSE, FALSE);
        if (useSavedOrder && j < GetTabsNum() && index != j) {
            SwapTabs(index, j);
            if (activeTab == index)
                activeTab = j;
            else if (activeTab == j)
                activeTab = index;
        }
    }
    location = static_cast<Location>(restoredLocation);
    if (GetVisibleTabsNum() > 0) {
        if (!SetActiveTab(restoredActiveTab))
            SetActiveTab(0);
    } else if (tabbedBar) {
        tabbedBar->ShowBar(FALSE, FALSE, FALSE);
    }
    RecalcLayout();
}

// --- Window messages ----------------------------------------------------------

int CVaroBaseTabWnd::OnCreate(LPCREATESTRUCTA create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    if (!VaroGetParentFrame(this))
        wrapPlainWindows = FALSE;
    dropTarget = std::make_unique<CVaroTabDropTarget>(this);
    if (!dropTarget->Register(this))
        dropTarget.reset();
    return 0;
}

void CVaroBaseTabWnd::OnDestroy()
{
    CloseRenameEdit();
    ReleaseTabs();
    if (dropTarget)
        dropTarget->Revoke();
    CWnd::OnDestroy();
}

void CVaroBaseTabWnd::OnLButtonDown(UINT, CPoint point)
{
    highlightedTab = GetTabFromPoint(point);
    if (highlightedTab < 0)
        return;
    const int clicked = highlightedTab;
    if (activateOnButtonUp) {
        pressedTab = clicked;
    } else {
        if (clicked != activeTab) {
            activatingByClick = TRUE;
            movedWhileActivating = FALSE;
            const BOOL activated = SetActiveTab(clicked);
            activatingByClick = FALSE;
            if (!activated) {
                highlightedTab = -1;
                return;
            }
        } else if (CWnd* active = GetActiveWnd(); active && active->m_hWnd) {
            active->SetFocus();
        }
        highlightedTab = -1;
        ::ReleaseCapture();
    }
    if (clicked != activeTab)
        RedrawTab(clicked);
    if (GetTabFromPoint(point) != clicked || movedWhileActivating)
        return;
    dragging = TRUE;
    SetCapture();
    dragPressScreen = point;
    ClientToScreen(&dragPressScreen);
    dragPressOffset = point.x - tabs[clicked]->rect.left;
    dragStartTab = activeTab;
}

void CVaroBaseTabWnd::OnMouseMove(UINT, CPoint point)
{
    if (highlightedTab >= 0 && pressedTab < 0 && !dragging) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (CWnd::WindowFromPoint(screen) != this) {
            const int old = highlightedTab;
            highlightedTab = -1;
            ::ReleaseCapture();
            RedrawTab(old);
            return;
        }
    }
    if (dragging) {
        if (detachOnRelease && MovedPastDragDistance())
            detachOnRelease = FALSE;
        if (!tabSwap || GetTabsNum() < 2 || !IsValidTab(activeTab))
            return;
        if (!IsPtInTabArea(point)) {
            if (DetachTab(DetachByMouse, activeTab) && GetTabsNum() > 2)
                EndMouseTracking();
            return;
        }
        const int over = GetTabFromPoint(point);
        if (over < 0 || over == activeTab)
            return;
        // The dragged tab stays the active one at its new place.
        SwapTabs(over, activeTab);
        activeTab = over;
        RecalcLayout();
        FireChangeActiveTab(over);
        // Keep the cursor at the same place inside the moved tab.
        const RECT& rect = tabs[over]->rect;
        if (!::PtInRect(&rect, point)) {
            CPoint cursor(rect.left + dragPressOffset, point.y);
            ClientToScreen(&cursor);
            ::SetCursorPos(cursor.x, cursor.y);
        }
        return;
    }
    const int previous = highlightedTab;
    int now = GetTabFromPoint(point);
    if (pressedTab >= 0 && now != pressedTab)
        now = -1;
    highlightedTab = now;
    if (hotTracking && now != previous) {
        if (now >= 0 && previous < 0)
            SetCapture();
        else if (now < 0 && GetCapture() == this)
            ::ReleaseCapture();
        RedrawTab(previous);
        RedrawTab(now);
    }
}

void CVaroBaseTabWnd::OnLButtonUp(UINT, CPoint point)
{
    const BOOL detach = std::exchange(detachOnRelease, FALSE);
    if (dragging && activeTab != dragStartTab && dragStartTab >= 0) {
        CWnd* parent = GetParent();
        const WPARAM from = static_cast<WPARAM>(dragStartTab);
        const LPARAM to = static_cast<LPARAM>(activeTab);
        if (parent) {
            parent->SendMessage(VaroMoveTabMessage(), from, to);
            if (parent->IsKindOf(RUNTIME_CLASS(CVaroBaseTabbedBar)) ||
                WindowClassName(parent) == "MDIClient")
                if (CWnd* frame = VaroGetParentFrame(parent); frame && frame != parent)
                    frame->SendMessage(VaroMoveTabMessage(), from, to);
        }
    }
    dragging = FALSE;
    dragStartTab = -1;
    if (GetCapture() == this)
        ::ReleaseCapture();
    if (activateOnButtonUp && pressedTab >= 0) {
        const int pressed = pressedTab;
        pressedTab = -1;
        if (GetTabFromPoint(point) == pressed && pressed != activeTab) {
            activatingByClick = TRUE;
            SetActiveTab(pressed);
            activatingByClick = FALSE;
        }
        if (!IsNoteStyle())
            highlightedTab = -1;
    }
    if (IsNoteStyle()) {
        RECT top, bottom;
        GetTabArea(top, bottom);
        InvalidateRect(&top);
        InvalidateRect(&bottom);
    }
    if (detach)
        DetachTab(DetachByDoubleClick, activeTab);
}

void CVaroBaseTabWnd::OnRButtonDown(UINT, CPoint point)
{
    if (!activateOnRightButton)
        return;
    const int tab = GetTabFromPoint(point);
    if (tab >= 0 && tab != activeTab) {
        activatingByClick = TRUE;
        SetActiveTab(tab);
        activatingByClick = FALSE;
    } else if (CWnd* active = GetActiveWnd(); active && active->m_hWnd) {
        active->SetFocus();
    }
}

void CVaroBaseTabWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (inPlaceEdit) {
        if (GetTabFromPoint(point) == activeTab && activeTab >= 0)
            StartRenameTab(activeTab);
        return;
    }
    if (FindTargetWnd(point))
        return;
    // The second press may go on into a drag, which tears the tab off under
    // the cursor; the release decides.
    CVaroBaseTabWnd::OnLButtonDown(flags, point);
    if (dragging)
        detachOnRelease = TRUE;
    else
        DetachTab(DetachByDoubleClick, activeTab);
}

void CVaroBaseTabWnd::EndMouseTracking()
{
    dragging = FALSE;
    detachOnRelease = FALSE;
    dragStartTab = -1;
    pressedTab = -1;
    const int hot = highlightedTab;
    highlightedTab = -1;
    if (GetCapture() == this)
        ::ReleaseCapture();
    RedrawTab(hot);
}

void CVaroBaseTabWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    EndMouseTracking();
    CloseRenameEdit();
}

void CVaroBaseTabWnd::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    InitAutoColors();
}

void CVaroBaseTabWnd::OnWindowPosChanged(WINDOWPOS* position)
{
    CWnd::OnWindowPosChanged(position);
    if (activatingByClick)
        movedWhileActivating = TRUE;
}
