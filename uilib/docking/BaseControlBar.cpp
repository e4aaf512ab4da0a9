#include "docking/BaseControlBar.h"

#include <cstdio>

#include "classlib/dialogs/Dialog.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/files/Archive.h"
#include "classlib/gdi/PaintDC.h"
#include "classlib/res/FrameworkResource.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "docking/ReBar.h"
#include "frames/FrameImpl.h"
#include "frames/MDIFrameWnd.h"
#include "frames/VaroRegistry.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroBaseControlBar, CWnd)

BEGIN_MESSAGE_MAP(CVaroBaseControlBar, CWnd)
    AFX_WM(WM_PAINT, AFX_WM_RESULT(self->OnPaintMessage()))
    ON_WM_ERASEBKGND()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

BOOL CVaroBaseControlBar::IsDocked() const
{
    CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame();
    return !miniFrame || miniFrame->GetControlBarCount() != 1;
}

BOOL CVaroBaseControlBar::IsBarVisible() const
{
    if (restoringLayout)
        return recordedVisible;
    return m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
}

CFrameWnd* CVaroBaseControlBar::GetDockSiteFrame() const
{
    if (!dockSiteFrame && m_hWnd) {
        CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        if (parent && parent->IsKindOf(RUNTIME_CLASS(CDialog)))
            CVaroGlobalUtils::barsOutsideFrame = TRUE;
    }
    return dockSiteFrame;
}

DWORD CVaroBaseControlBar::GetDockMode() const
{
    return dockMode ? dockMode : CVaroDockManager::GetDockMode();
}

HICON CVaroBaseControlBar::GetBarIcon(BOOL big) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big));
}

CVaroMiniFrameWnd* CVaroBaseControlBar::GetParentMiniFrame(BOOL) const
{
    for (HWND window = m_hWnd ? ::GetParent(m_hWnd) : nullptr; window; window = ::GetParent(window))
        if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(CWnd::FromHandlePermanent(window)))
            return miniFrame;
    return nullptr;
}

void CVaroBaseControlBar::ShowBar(BOOL show, BOOL delay, BOOL)
{
    const int command = show ? SW_SHOWNOACTIVATE : SW_HIDE;
    CVaroMiniFrameWnd* miniFrame = GetParentMiniFrame();
    if (miniFrame && IsFloating() && !IsTabbed()) {
        // The frame goes with its only bar; the check closes it once the bar is gone for good.
        ShowWindow(command);
        miniFrame->ShowWindow(command);
        miniFrame->PostMessage(CVaroMiniFrameWnd::CheckEmptyMessage());
    } else if (parentDockBar) {
        parentDockBar->ShowControlBar(this, show, delay);
    } else if (auto* rebar = dynamic_cast<CVaroReBar*>(GetParent()); rebar && rebar->ShowBand(this, show)) {
        // The band goes with its bar, and the rebar closes up the gap.
        ShowWindow(command);
        if (!delay)
            AdjustDockingLayout();
    } else {
        ShowWindow(command);
        if (!delay)
            AdjustDockingLayout();
    }
    if (dockBarRow)
        dockBarRow->RepositionBars();
}

BOOL CVaroBaseControlBar::CanBeTabbedDocument() const
{
    auto* mdiFrame = dynamic_cast<CVaroMDIFrameWnd*>(GetDockSiteFrame());
    return !IsAutoHideMode() && mdiFrame && mdiFrame->AreTabbedPanesAllowed() &&
           (mdiFrame->AreMDITabs() || mdiFrame->IsMDITabbedGroup());
}

void CVaroBaseControlBar::ShowBarsMenuFor(CFrameWnd* frame, int x, int y)
{
    if (!frame || !frame->m_hWnd ||
        !frame->SendMessage(VaroToolbarPopupMenuMessage(), reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(x, y)))
        return;
    CVaroDockManager* manager = CVaroGlobalUtils::GetDockManager(GetParentFrame());
    if (!manager)
        manager = CVaroGlobalUtils::GetDockManager(frame);
    if (manager)
        manager->ShowBarsMenu(x, y);
}

CVaroDockManager* CVaroBaseControlBar::GetDockManager() const
{
    return CVaroGlobalUtils::GetDockManager(GetDockSiteFrame());
}

BOOL CVaroBaseControlBar::AddToFrameDockManager()
{
    CVaroDockManager* manager = GetDockManager();
    return manager && manager->AddControlBar(this, TRUE);
}

void CVaroBaseControlBar::DockToParentFrame()
{
    if (CVaroDockManager* manager = GetDockManager())
        manager->DockControlBar(this, 0, nullptr);
}

void CVaroBaseControlBar::AdjustDockingLayout(HDWP deferred)
{
    if (CVaroDockManager* manager = GetDockManager())
        manager->AdjustDockingLayout(deferred);
}

HDWP CVaroBaseControlBar::MoveBar(const RECT& rect, BOOL repaint, HDWP deferred)
{
    RECT current;
    GetWindowRect(&current);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&current), 2);
    if (EqualRect(&current, &rect))
        return deferred;
    if (deferred)
        return ::DeferWindowPos(deferred, m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
    return nullptr;
}

HDWP CVaroBaseControlBar::SetWindowPosDeferred(HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                                               HDWP deferred)
{
    if (!deferred) {
        ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
        return nullptr;
    }
    if (HDWP next = ::DeferWindowPos(deferred, m_hWnd, nullptr, x, y, cx, cy, flags | SWP_NOZORDER))
        return next;
    ::SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, flags | SWP_NOZORDER);
    return deferred;
}

void CVaroBaseControlBar::CopyBaseState(const CVaroBaseControlBar* source)
{
    enabledAlignment = source->GetEnabledAlignment();
    recordedVisible = source->GetRecordedVisibleState();
    stateLoaded = source->WasStateLoaded();
    dockSiteFrame = source->GetDockSiteFrame();
    layoutRect = source->layoutRect;
    dialogParent = source->dialogParent;
    barStyle = source->GetBarStyle();
    controlBarStyle = source->GetControlBarStyle();
}

BOOL CVaroBaseControlBar::CreateBarWindow(DWORD exStyle, const char* className, const char* windowName,
                                          DWORD style, const RECT& rect, CWnd* parent, UINT id,
                                          DWORD barControlStyle)
{
    dialogParent = parent && parent->IsKindOf(RUNTIME_CLASS(CDialog));
    controlBarStyle = barControlStyle;
    if (!CWnd::CreateEx(exStyle, className, windowName, style, rect, parent, id))
        return FALSE;
    if (parent && parent->IsFrameWnd())
        dockSiteFrame = static_cast<CFrameWnd*>(parent);
    else
        dockSiteFrame = VaroGetParentFrame(parent);
    return TRUE;
}

SIZE CVaroBaseControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    return {stretch && horizontal ? 0x7FFF : 0, stretch && !horizontal ? 0x7FFF : 0};
}

void CVaroBaseControlBar::DoPaint(HDC dc)
{
    RECT client, clip;
    GetClientRect(&client);
    GetClipBox(dc, &clip);
    GetVisualManager()->OnFillBarBackground(dc, this, client, clip, FALSE);
}

LRESULT CVaroBaseControlBar::OnPaintMessage()
{
    CPaintDC dc(this);
    if (IsWindowVisible())
        DoPaint(dc.GetSafeHdc());
    return 0;
}

void CVaroBaseControlBar::OnSettingChange(UINT flags, LPCSTR section)
{
    CWnd::OnSettingChange(flags, section);
    uiGlobals.OnSettingChange();
}

LRESULT CVaroBaseControlBar::OnIdleUpdate(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible() || (parentDockBar && !parentDockBar->IsWindowVisible()))
        return 0;
    CWnd* owner = GetOwner();
    CFrameWnd* target = owner && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : VaroGetParentFrame(this);
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CVaroBaseControlBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    const INT_PTR tool = OnToolHitTest(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))),
                                       nullptr);
    if (tool != -1)
        return varoHelpHitToolBase + tool;
    const int id = GetDlgCtrlID();
    return id ? varoHelpHitBarBase + id : 0;
}

BOOL CVaroBaseControlBar::PreTranslateMessage(MSG* msg)
{
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    // The owner and the frames around the bar see the message first (their
    // accelerators work while a bar has the focus).
    CWnd* owner = GetOwner();
    if (owner && owner->m_hWnd && ::IsWindow(owner->m_hWnd) && owner->PreTranslateMessage(msg))
        return TRUE;
    for (CFrameWnd* frame = VaroGetParentFrame(this); frame && ::IsWindow(frame->m_hWnd);
         frame = VaroGetParentFrame(frame)) {
        if (frame != owner && frame->PreTranslateMessage(msg))
            return TRUE;
    }
    return FALSE;
}

LRESULT CVaroBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM: {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CWnd* owner = GetOwner();
        if (!owner || !owner->m_hWnd)
            return CWnd::WindowProc(message, wParam, lParam);
        result = owner->SendMessage(message, wParam, lParam);
        // A tooltip request the owner left without text falls back to the bar.
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == TTN_NEEDTEXTA) {
                auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
                if (!info->hinst && (!info->lpszText || !*info->lpszText) && !info->szText[0])
                    return CWnd::WindowProc(message, wParam, lParam);
            }
        }
        return result;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

std::string CVaroBaseControlBar::StateKey(const char* section, const char* prefix, const char* profile, int index,
                                          UINT id)
{
    char key[512];
    const std::string base = BuildRegistryPath(section, profile);
    if (id == static_cast<UINT>(-1))
        snprintf(key, sizeof key, "%s%s-%d", base.c_str(), prefix, index);
    else
        snprintf(key, sizeof key, "%s%s-%d%x", base.c_str(), prefix, index, id);
    return key;
}

BOOL CVaroBaseControlBar::LoadState(const char* profile, int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(TRUE);
    if (!registry.Open(StateKey("VaroBaseControlBars", "VaroBaseControlBar", profile, index, id)))
        return FALSE;
    DWORD visible = 0;
    if (registry.Read("IsVisible", visible)) {
        recordedVisible = visible != 0;
        stateLoaded = TRUE;
    }
    return TRUE;
}

BOOL CVaroBaseControlBar::SaveState(const char* profile, int index, UINT id)
{
    if (index == -1)
        index = GetDlgCtrlID();
    CVaroRegistry registry(FALSE);
    if (!registry.CreateKey(StateKey("VaroBaseControlBars", "VaroBaseControlBar", profile, index, id)))
        return FALSE;
    return registry.Write("IsVisible", static_cast<DWORD>(IsBarVisible() ? 1 : 0));
}

void CVaroBaseControlBar::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << static_cast<DWORD>(barStyle & VARO_CBRS_ALIGN_ANY) << static_cast<DWORD>(IsBarVisible() ? 1 : 0);
        return;
    }
    DWORD alignment = 0, visible = 0;
    archive >> alignment >> visible;
    barStyle |= alignment & VARO_CBRS_ALIGN_ANY;
    recordedVisible = visible != 0;
}
