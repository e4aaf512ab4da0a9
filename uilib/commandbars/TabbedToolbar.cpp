#include "commandbars/TabbedToolbar.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"
#include "frames/TabWnd.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNCREATE(CVaroTabbedToolbar, CVaroToolBar)

namespace {

constexpr UINT tabWindowId = 101;
// Left and right borders and sides: the tabs fill the bar.
constexpr DWORD sideBorderAndAlignmentBits = 0x5500;

} // namespace

CVaroTabbedToolbar::CVaroTabbedToolbar()
{
    leftBorder = topBorder = rightBorder = bottomBorder = 0;
}

CVaroTabbedToolbar::~CVaroTabbedToolbar()
{
    delete tabWnd;
}

BOOL CVaroTabbedToolbar::Create(CWnd* parent, DWORD style, UINT id, DWORD extraFlags)
{
    if (extraFlags & 1)
        style |= VARO_CBRS_GRIPPER;
    style &= ~sideBorderAndAlignmentBits;
    barStyle = style & 0x40FFFF;
    SetAlignment(style & VARO_CBRS_ALIGN_ANY);
    const std::string className = uiGlobals.RegisterWindowClass("VaroTabbedToolBar");
    return CVaroControlBar::Create(className.c_str(), style & 0xFFFF0000, RECT{}, parent, id, extraFlags);
}

BOOL CVaroTabbedToolbar::AddTab(CVaroToolBar* toolbar, BOOL visible, BOOL activate, BOOL detachable)
{
    if (!tabWnd || !tabWnd->m_hWnd)
        return FALSE;
    ::SetParent(toolbar->m_hWnd, tabWnd->m_hWnd);
    toolbar->SetOwner(VaroGetParentFrame(this));
    toolbar->SetBarStyle(toolbar->GetBarStyle() & ~VARO_CBRS_GRIPPER);
    char label[256] = {};
    ::GetWindowTextA(toolbar->m_hWnd, label, sizeof label);
    const int index = tabWnd->AddTab(toolbar, label, -1, detachable);
    if (activate)
        tabWnd->SetActiveTab(index);
    tabWnd->ShowTab(index, visible, TRUE, FALSE);
    OnSizeChanged();
    return TRUE;
}

void CVaroTabbedToolbar::OnSizeChanged()
{
    if (tabWnd && tabWnd->m_hWnd) {
        SIZE largest;
        tabWnd->GetMaxWindowSize(largest);
        tabWnd->RecalcLayout();
        const int border = tabWnd->GetTabBorderSize();
        const int strip = tabWnd->GetTabsHeight();
        RECT old;
        tabWnd->GetWindowRect(&old);
        const int width = largest.cx + 2 * border;
        const int height = 2 * border + strip + largest.cy + 2;
        tabWnd->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        tabWnd->RecalcLayout();
        StretchBar(width - (old.right - old.left));
        StoreFullSizeRect();
        if (CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame())
            miniFrame->SizeToContent();
        else if (CFrameWnd* frame = VaroGetParentFrame(this))
            frame->RecalcLayout();
    }
    CVaroToolBar::OnSizeChanged();
}

SIZE CVaroTabbedToolbar::CalcFixedLayout(BOOL, BOOL)
{
    RECT tabs = {};
    if (tabWnd && tabWnd->m_hWnd)
        tabWnd->GetWindowRect(&tabs);
    RECT borders = {};
    DeflateForBorders(borders, 2);
    return {(tabs.right - tabs.left) + (borders.left - borders.right),
            (tabs.bottom - tabs.top) + (borders.top - borders.bottom)};
}

LRESULT CVaroTabbedToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CREATE)
        return CVaroToolBar::WindowProc(message, wParam, lParam);
    if (CVaroToolBar::WindowProc(message, wParam, lParam) == -1)
        return -1;
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    tabWnd = new CVaroTabWnd;
    if (!tabWnd->Create(0, {0, 0, create->cx, create->cy}, this, tabWindowId, CVaroBaseTabWnd::LocationTop, FALSE)) {
        delete tabWnd;
        tabWnd = nullptr;
        return -1;
    }
    // One toolbar still shows its tab; the tabs hold toolbars as they are.
    tabWnd->HideSingleTab(FALSE);
    tabWnd->EnableWrapping(FALSE);
    return 0;
}
