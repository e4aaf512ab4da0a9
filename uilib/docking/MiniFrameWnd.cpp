#include "docking/MiniFrameWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

#include "classlib/docview/FrameWnd.h"
#include "classlib/files/Archive.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/WindowDC.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolbarMenuButton.h"
#include "commandbars/ToolBar.h"
#include "docking/CaptionButton.h"
#include "docking/ControlBar.h"
#include "docking/DockingControlBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "docking/GlobalUtils.h"
#include "docking/SmartDockingManager.h"
#include "frames/FrameImpl.h"
#include "panes/Panes.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/MenuImages.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_SERIAL(CVaroMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CVaroMiniFrameWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOVING()
    ON_WM_SETCURSOR()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_GETMINMAXINFO()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

namespace {

// The framework's style bit for floating windows that share their frame's active look.
constexpr DWORD syncActiveStyle = 0x100;

std::vector<HWND>& MiniFrameWindows()
{
    static std::vector<HWND> windows;
    return windows;
}

std::map<UINT, HWND>& FloatingBars()
{
    static std::map<UINT, HWND> bars;
    return bars;
}

BOOL CtrlHeld()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

POINT CursorPos()
{
    POINT cursor;
    GetCursorPos(&cursor);
    return cursor;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

} // namespace

UINT CVaroMiniFrameWnd::CheckEmptyMessage()
{
    static const UINT message = RegisterWindowMessageA("VaroMSG_CHECKEMPTYMINIFRAME");
    return message;
}

CVaroMiniFrameWnd::CVaroMiniFrameWnd()
{
    RecalcCaptionHeight();
}

CVaroMiniFrameWnd::~CVaroMiniFrameWnd()
{
    DeleteCaptionButtons();
}

const std::vector<HWND>& CVaroMiniFrameWnd::AllMiniFrames()
{
    return MiniFrameWindows();
}

void CVaroMiniFrameWnd::RedrawAll()
{
    for (HWND window : MiniFrameWindows())
        if (CWnd::FromHandlePermanent(window))
            ::RedrawWindow(window, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

// --- Floating-bar map ---------------------------------------------------

BOOL CVaroMiniFrameWnd::RegisterFloatingBar(CVaroBaseControlBar* bar, BOOL add)
{
    if (!bar || !bar->m_hWnd)
        return FALSE;
    const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
    // Tabbed bars without an id of their own enter through their tabs, which
    // register themselves when they are added.
    if (id == static_cast<UINT>(-1))
        return FALSE;
    if (add)
        FloatingBars()[id] = bar->m_hWnd;
    else
        FloatingBars().erase(id);
    return TRUE;
}

CVaroBaseControlBar* CVaroMiniFrameWnd::FindFloatingBar(UINT id)
{
    auto found = FloatingBars().find(id);
    if (found == FloatingBars().end())
        return nullptr;
    return dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(found->second));
}

void CVaroMiniFrameWnd::GetFloatingBars(std::vector<CVaroBaseControlBar*>& bars, const CRuntimeClass* runtimeClass,
                                        BOOL)
{
    for (const auto& [id, window] : FloatingBars()) {
        auto* bar = dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(window));
        if (bar && (!runtimeClass || bar->GetRuntimeClass() == runtimeClass))
            bars.push_back(bar);
    }
}

// --- Creation and hosting -------------------------------------------------

BOOL CVaroMiniFrameWnd::Create(const char* title, DWORD style, const RECT& rect, CWnd* parent)
{
    return CreateEx(0, title, style, rect, parent);
}

BOOL CVaroMiniFrameWnd::CreateEx(DWORD exStyle, const char* title, DWORD style, const RECT& rect, CWnd* parent)
{
    style |= WS_POPUP;
    if (parent) {
        if (!parent->m_hWnd || !parent->IsFrameWnd())
            return FALSE;
        if (parent->GetExStyle() & WS_EX_LAYOUTRTL)
            exStyle |= WS_EX_LAYOUTRTL;
        parentFrame = parent->m_hWnd;
        if (!dockManager)
            dockManager = CVaroGlobalUtils::GetDockManager(parent);
        if (!dockManager)
            return FALSE;
    }
    const std::string className = uiGlobals.RegisterWindowClass("VaroMiniFrame");
    if (!CWnd::CreateEx(exStyle, className.c_str(), title ? title : "", style, rect, parent, 0))
        return FALSE;
    ownsItself = TRUE;
    if (dockManager)
        dockManager->AddMiniFrame(this);
    dragFrame.Init(this);
    return TRUE;
}

BOOL CVaroMiniFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.style |= syncActiveStyle;
    return CWnd::PreCreateWindow(cs);
}

BOOL CVaroMiniFrameWnd::OnNcCreate(LPCREATESTRUCTA)
{
    if (!Default())
        return FALSE;
    if (GetStyle() & syncActiveStyle) {
        HWND top = ::GetAncestor(parentFrame ? parentFrame : m_hWnd, GA_ROOT);
        HWND foreground = ::GetForegroundWindow();
        const BOOL active = foreground && (foreground == top || (::GetLastActivePopup(top) == foreground &&
                                                                 ::SendMessageA(foreground, WM_FLOATSTATUS,
                                                                                FS_SYNCACTIVE, 0)));
        SendMessage(WM_FLOATSTATUS, active ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}

int CVaroMiniFrameWnd::OnCreate(LPCREATESTRUCTA)
{
    if (Default() == -1)
        return -1;
    MiniFrameWindows().push_back(m_hWnd);
    CreateToolTip();
    return 0;
}

void CVaroMiniFrameWnd::CreateToolTip()
{
    tooltip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
}

void CVaroMiniFrameWnd::OnDestroy()
{
    if (dragging) {
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        dragging = FALSE;
        SetDragMode(FALSE);
    }
    KillDockTimer();
    if (rollUpTimer)
        ::KillTimer(m_hWnd, rollUpTimerId);
    rollUpTimer = 0;
    if (CVaroDockManager* manager = GetDockManager())
        manager->RemoveMiniFrame(this);
    auto& windows = MiniFrameWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), m_hWnd), windows.end());
    if (tooltip)
        ::DestroyWindow(tooltip);
    tooltip = nullptr;
    Default();
}

void CVaroMiniFrameWnd::OnNcDestroy()
{
    OnCancelMode();
    Default();
}

void CVaroMiniFrameWnd::PostNcDestroy()
{
    // Frames made by their bars or by a layout load own themselves; a frame
    // object that lives elsewhere (on the stack) only loses its window.
    if (ownsItself)
        delete this;
}

CVaroDockManager* CVaroMiniFrameWnd::GetDockManager() const
{
    if (dockManager)
        return dockManager;
    return CVaroGlobalUtils::GetDockManager(GetDockSite());
}

void CVaroMiniFrameWnd::AddControlBar(CVaroBaseControlBar* bar)
{
    if (!bar || (bar->m_hWnd && bar->m_hWnd == barWindow))
        return;
    holdsToolbar = bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar));
    barWindow = bar->m_hWnd;
    controlBar = bar;
    if (bar->m_hWnd) {
        char text[256] = {};
        ::GetWindowTextA(bar->m_hWnd, text, sizeof text);
        SetWindowText(text);
        SetIcon(bar->GetIcon(FALSE), FALSE);
        SetIcon(bar->GetIcon(TRUE), TRUE);
    }
    RegisterFloatingBar(bar, TRUE);
    if (bar->CanBeClosed()) {
        auto* toolBar = dynamic_cast<CVaroToolBar*>(bar);
        const BOOL customize = toolBar && toolBar->GetChevron();
        if (customize && bar->IsKindOf(RUNTIME_CLASS(CVaroMenuBar)))
            SetCaptionButtons(VARO_CAPTION_BUTTON_MENU);
        else
            SetCaptionButtons(customize ? VARO_CAPTION_BUTTON_CLOSE | VARO_CAPTION_BUTTON_MENU
                                        : VARO_CAPTION_BUTTON_CLOSE);
    }
    StartRollUpTimer();
}

void CVaroMiniFrameWnd::RemoveControlBar(CVaroBaseControlBar* bar, BOOL destroyNow, BOOL hideEmpty)
{
    hideWhenEmpty = hideEmpty;
    RegisterFloatingBar(bar, FALSE);
    if (bar && bar->m_hWnd == barWindow) {
        barWindow = nullptr;
        controlBar = nullptr;
    }
    StopRollUpTimer();
    if (GetControlBarCount() == 0 && m_hWnd) {
        if (destroyNow)
            DestroyWindow();
        else
            PostMessage(CheckEmptyMessage());
    }
}

void CVaroMiniFrameWnd::ReplaceControlBar(CVaroBaseControlBar* oldBar, CVaroBaseControlBar* newBar)
{
    RegisterFloatingBar(oldBar, FALSE);
    RegisterFloatingBar(newBar, TRUE);
    if (oldBar && oldBar->m_hWnd == barWindow) {
        barWindow = newBar ? newBar->m_hWnd : nullptr;
        controlBar = newBar;
    }
    StartRollUpTimer();
}

CVaroBaseControlBar* CVaroMiniFrameWnd::GetControlBar() const
{
    // A frame whose bar was never hosted through a window (the looks draw
    // such frames) answers the bar it was given.
    if (!barWindow)
        return controlBar;
    return dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(barWindow));
}

int CVaroMiniFrameWnd::GetControlBarCount() const
{
    return GetControlBar() ? 1 : 0;
}

int CVaroMiniFrameWnd::GetVisibleBarCount() const
{
    return barWindow && ::IsWindow(barWindow) && (::GetWindowLongA(barWindow, GWL_STYLE) & WS_VISIBLE) ? 1 : 0;
}

CVaroBaseControlBar* CVaroMiniFrameWnd::GetSingleVisibleBar() const
{
    return GetVisibleBarCount() == 1 ? GetControlBar() : nullptr;
}

CVaroBaseControlBar* CVaroMiniFrameWnd::ControlBarFromPoint(POINT screen, int, BOOL visibleOnly) const
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (!bar || !bar->m_hWnd)
        return nullptr;
    RECT window;
    bar->GetWindowRect(&window);
    if (!PtInRect(&window, screen))
        return nullptr;
    return bar->IsWindowVisible() || !visibleOnly ? bar : nullptr;
}

std::string CVaroMiniFrameWnd::GetCaptionText() const
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (!bar || !bar->m_hWnd)
        return {};
    char text[256] = {};
    ::GetWindowTextA(bar->m_hWnd, text, sizeof text);
    return text;
}

BOOL CVaroMiniFrameWnd::CanBeAttached() const
{
    CVaroBaseControlBar* bar = GetControlBar();
    return bar && bar->CanBeAttached();
}

BOOL CVaroMiniFrameWnd::CanBeDockedTo(const CVaroBaseControlBar* target) const
{
    return target && target->CanAcceptBar(GetControlBar());
}

DWORD CVaroMiniFrameWnd::GetDockMode() const
{
    CVaroBaseControlBar* bar = GetControlBar();
    return bar ? bar->GetDockMode() : CVaroDockManager::GetDockMode();
}

BOOL CVaroMiniFrameWnd::CalcExpectedDockedRect(CWnd*, POINT, RECT& expected, BOOL& attach,
                                               CVaroDockingControlBar*& target) const
{
    SetRectEmpty(&expected);
    attach = FALSE;
    target = nullptr;
    return FALSE;
}

// --- Caption and layout ---------------------------------------------------

void CVaroMiniFrameWnd::RecalcCaptionHeight()
{
    captionHeight = GetSystemMetrics(SM_CYSMCAPTION) + GetVisualManager()->GetCaptionButtonExtraBorder().cy;
    minTrackSize = {captionHeight + 15, captionHeight + 15};
}

void CVaroMiniFrameWnd::GetBorderSize(RECT& border) const
{
    CVaroBaseControlBar* bar = GetControlBar();
    if ((bar && bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar))) || (!bar && holdsToolbar)) {
        border = {3, 3, 3, 3};
        return;
    }
    const int x = GetSystemMetrics(SM_CXFRAME), y = GetSystemMetrics(SM_CYFRAME);
    border = {x, y, x, y};
}

void CVaroMiniFrameWnd::GetCaptionRect(RECT& caption) const
{
    RECT border;
    GetBorderSize(border);
    RECT window;
    GetWindowRect(&window);
    caption = {border.left, border.top, Width(window) - border.right, border.top + captionHeight};
}

void CVaroMiniFrameWnd::SizeToContent()
{
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (!bar)
        return;
    const SIZE size = bar->CalcFixedLayout(FALSE, TRUE);
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, size.cx + Width(window) - Width(client), size.cy + Height(window) - Height(client),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVaroMiniFrameWnd::AdjustLayout()
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (!bar || !bar->m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    bar->SetWindowPosDeferred(nullptr, 0, 0, Width(client), Height(client),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, nullptr);
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroMiniFrameWnd::RecalcLayoutForBar()
{
    if (CVaroBaseControlBar* bar = GetControlBar())
        bar->OnSizeChanged();
    SizeToContent();
}

void CVaroMiniFrameWnd::CalcMinTrackSize(SIZE barMinimum, MINMAXINFO& info) const
{
    RECT border;
    GetBorderSize(border);
    int buttons = 0;
    for (CVaroCaptionButton* button : captionButtons)
        buttons += Width(button->GetRect());
    info.ptMinTrackSize.x =
        std::max<LONG>(minTrackSize.cx, std::max<LONG>(barMinimum.cx, buttons) + border.left + border.right);
    info.ptMinTrackSize.y =
        std::max<LONG>(minTrackSize.cy, border.top + captionHeight + barMinimum.cy + border.bottom);
}

void CVaroMiniFrameWnd::MoveFrameBy(int dx, int dy)
{
    RECT window;
    GetWindowRect(&window);
    OffsetRect(&window, dx, dy);
    MoveWindow(&window, TRUE);
}

BOOL CVaroMiniFrameWnd::SaveState(const char* profile, int index)
{
    CVaroBaseControlBar* bar = GetControlBar();
    return bar ? bar->SaveState(profile, index, static_cast<UINT>(-1)) : TRUE;
}

BOOL CVaroMiniFrameWnd::LoadState(const char* profile, int index)
{
    CVaroBaseControlBar* bar = GetControlBar();
    return bar ? bar->LoadState(profile, index, static_cast<UINT>(-1)) : TRUE;
}

void CVaroMiniFrameWnd::RemoveNonValidBars()
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (!bar || !bar->m_hWnd || bar->GetDlgCtrlID() == -1) {
        barWindow = nullptr;
        controlBar = nullptr;
    }
}

// --- Closing --------------------------------------------------------------

BOOL CVaroMiniFrameWnd::CanClose() const
{
    CWnd* top = GetDockSite();
    if (auto* site = dynamic_cast<CVaroDockSite*>(top))
        return site->OnCloseMiniFrame(const_cast<CVaroMiniFrameWnd*>(this));
    return TRUE;
}

void CVaroMiniFrameWnd::CloseMiniFrame()
{
    ShowWindow(SW_HIDE);
    if (CVaroBaseControlBar* bar = GetControlBar())
        bar->ShowWindow(SW_HIDE);
}

void CVaroMiniFrameWnd::OnClose()
{
    if (CanClose())
        CloseMiniFrame();
}

LRESULT CVaroMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CheckEmptyMessage())
        return OnCheckEmpty(wParam, lParam);
    if (message == CVaroTooltipManager::UpdateMessage())
        return OnUpdateToolTips(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CVaroMiniFrameWnd::OnCheckEmpty(WPARAM, LPARAM)
{
    if (GetControlBarCount() == 0) {
        if (hideWhenEmpty)
            ShowWindow(SW_HIDE);
        else
            DestroyWindow();
    }
    return 0;
}

// --- Roll-up --------------------------------------------------------------

void CVaroMiniFrameWnd::StartRollUpTimer()
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (!bar || !(bar->GetControlBarStyle() & VARO_CBRS_CAN_ROLLUP) || rollUpTimer || !m_hWnd)
        return;
    rollUpTimer = static_cast<UINT>(::SetTimer(m_hWnd, rollUpTimerId, rollUpPeriod, nullptr));
    SetCaptionButtons(captionButtonFlags | VARO_CAPTION_BUTTON_PIN);
}

void CVaroMiniFrameWnd::StopRollUpTimer()
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (bar && (bar->GetControlBarStyle() & VARO_CBRS_CAN_ROLLUP))
        return;
    if (rollUpTimer && m_hWnd)
        ::KillTimer(m_hWnd, rollUpTimerId);
    rollUpTimer = 0;
    if (captionButtonFlags & VARO_CAPTION_BUTTON_PIN)
        SetCaptionButtons(captionButtonFlags & ~VARO_CAPTION_BUTTON_PIN);
}

BOOL CVaroMiniFrameWnd::IsCursorOverFrame() const
{
    const POINT cursor = CursorPos();
    RECT window;
    GetWindowRect(&window);
    return PtInRect(&window, cursor) && ::WindowFromPoint(cursor) == m_hWnd;
}

BOOL CVaroMiniFrameWnd::ShouldRollUp() const
{
    const POINT cursor = CursorPos();
    RECT window;
    GetWindowRect(&window);
    return !PtInRect(&window, cursor) && !pinned;
}

void CVaroMiniFrameWnd::UpdateRollUpState()
{
    CVaroDockManager* manager = GetDockManager();
    if (manager && manager->IsLocked())
        return;
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    if (rolledUp && IsCursorOverFrame()) {
        SetWindowPos(nullptr, 0, 0, Width(window), fullHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        rolledUp = FALSE;
    } else if (!rolledUp && ShouldRollUp()) {
        fullHeight = Height(window);
        SetWindowPos(nullptr, 0, 0, Width(window), Height(window) - Height(client),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        rolledUp = TRUE;
    }
}

// --- Sizing and position ----------------------------------------------------

void CVaroMiniFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    RECT border;
    GetBorderSize(border);
    RECT& client = params->rgrc[0];
    client.left += border.left;
    client.top += border.top + captionHeight;
    client.right -= border.right;
    client.bottom -= border.bottom;
    if (client.bottom < client.top)
        client.bottom = client.top;
    if (client.right < client.left)
        client.right = client.left;
}

void CVaroMiniFrameWnd::OnSizing(UINT, LPRECT rect)
{
    Default();
    if (rolledUp)
        GetWindowRect(rect);
}

void CVaroMiniFrameWnd::OnSize(UINT, int, int)
{
    Default();
    if (auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar()))
        bar->OnSizeChanged();
    RECT window;
    GetWindowRect(&window);
    const RECT before = window;
    CVaroGlobalUtils::AdjustRectToWorkArea(window);
    if (!EqualRect(&before, &window))
        SetWindowPos(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CVaroMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* position)
{
    position->flags |= SWP_NOACTIVATE;
    if (!(position->flags & SWP_NOMOVE)) {
        RECT window;
        GetWindowRect(&window);
        const int cx = (position->flags & SWP_NOSIZE) ? Width(window) : position->cx;
        const int cy = (position->flags & SWP_NOSIZE) ? Height(window) : position->cy;
        RECT moved = {position->x, position->y, position->x + cx, position->y + cy};
        const RECT margins = {captionHeight, captionHeight, captionHeight, captionHeight};
        CVaroGlobalUtils::AdjustRectToWorkArea(moved, &margins);
        position->x = moved.left;
        position->y = moved.top;
    }
    Default();
}

void CVaroMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    Default();
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    CalcMinTrackSize(bar ? bar->GetMinSize() : SIZE{0, 0}, *info);
}

// --- Active look and focus --------------------------------------------------

LRESULT CVaroMiniFrameWnd::OnFloatStatus(WPARAM flags, LPARAM)
{
    if (flags & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((flags & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE |
                         SWP_NOACTIVATE);
    if (flags & (FS_ENABLE | FS_DISABLE))
        EnableWindow((flags & FS_ENABLE) != 0);
    if ((flags & (FS_ACTIVATE | FS_DEACTIVATE)) && (GetStyle() & syncActiveStyle)) {
        ModifyStyle(syncActiveStyle, 0);
        SendMessage(WM_NCACTIVATE, (flags & FS_ACTIVATE) != 0);
        ModifyStyle(0, syncActiveStyle);
    }
    return (GetStyle() & syncActiveStyle) && (flags & FS_SYNCACTIVE);
}

BOOL CVaroMiniFrameWnd::OnNcActivate(BOOL)
{
    if (GetStyle() & syncActiveStyle)
        return TRUE;
    const int inside = ::GetFocus() == m_hWnd;
    if (inside != focusInside) {
        focusInside = inside;
        if (GetDockManager())
            SendMessage(WM_NCPAINT);
    }
    return TRUE;
}

LRESULT CVaroMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    HWND focus = ::GetFocus();
    const int inside = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    if (inside != focusInside) {
        focusInside = inside;
        SendMessage(WM_NCPAINT);
    }
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
    return 0;
}

int CVaroMiniFrameWnd::OnMouseActivate(CWnd*, UINT hitTest, UINT)
{
    if (holdsToolbar && hitTest != HTCLIENT) {
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        return MA_NOACTIVATE;
    }
    return static_cast<int>(Default());
}

void CVaroMiniFrameWnd::OnSetFocus(CWnd* oldWindow)
{
    Default();
    if (holdsToolbar && oldWindow)
        focusToRestore = oldWindow->m_hWnd;
    CVaroBaseControlBar* bar = GetSingleVisibleBar();
    if (bar && bar->CanTakeFocus())
        bar->SetFocus();
    if (CWnd* site = GetDockSite())
        site->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CVaroMiniFrameWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    if (focusToRestore && ::IsWindow(focusToRestore))
        ::SetFocus(focusToRestore);
    focusToRestore = nullptr;
    return Default();
}

void CVaroMiniFrameWnd::OnSettingChange(UINT, LPCSTR)
{
    Default();
    RecalcCaptionHeight();
}

// --- Caption buttons --------------------------------------------------------

void CVaroMiniFrameWnd::DeleteCaptionButtons()
{
    for (CVaroCaptionButton* button : captionButtons)
        delete button;
    captionButtons.clear();
    pressedButton = highlightedButton = 0;
}

void CVaroMiniFrameWnd::SetCaptionButtons(DWORD flags)
{
    DeleteCaptionButtons();
    CVaroBaseControlBar* bar = GetControlBar();
    if ((flags & VARO_CAPTION_BUTTON_CLOSE) && bar && bar->CanBeClosed())
        AddCaptionButton(VARO_HTCLOSE_MINIFRAME);
    if (flags & VARO_CAPTION_BUTTON_PIN)
        AddCaptionButton(VARO_HTAUTOHIDE);
    if (flags & VARO_CAPTION_BUTTON_MENU_8)
        AddCaptionButton(VARO_HTMENU);
    if (flags & VARO_CAPTION_BUTTON_MENU)
        AddCaptionButton(VARO_HTCAPTIONMENU);
    captionButtonFlags = flags;
    SyncToolTips();
    ArrangeCaptionButtons();
    if (m_hWnd)
        SendMessage(WM_NCPAINT);
}

CVaroCaptionButton* CVaroMiniFrameWnd::AddCaptionButton(int hitCode)
{
    for (CVaroCaptionButton* button : captionButtons)
        if (button->GetHitCode() == hitCode)
            return button;
    auto* button = new CVaroCaptionButton(hitCode);
    button->floatingFrame = TRUE;
    captionButtons.insert(captionButtons.begin(), button);
    return button;
}

CVaroCaptionButton* CVaroMiniFrameWnd::FindCaptionButton(int hitCode) const
{
    for (CVaroCaptionButton* button : captionButtons)
        if (button->GetHitCode() == hitCode)
            return button;
    return nullptr;
}

void CVaroMiniFrameWnd::ArrangeCaptionButtons()
{
    if (!m_hWnd)
        return;
    RECT caption;
    GetCaptionRect(caption);
    const SIZE size = CVaroCaptionButton::GetSize();
    const int y = caption.top + (Height(caption) - size.cy) / 2;
    // The list is laid out from its tail, so the first button added (close) is rightmost.
    int left = caption.left + captionButtonMargin, right = caption.right - captionButtonMargin;
    for (auto button = captionButtons.rbegin(); button != captionButtons.rend(); ++button) {
        if ((*button)->hidden)
            continue;
        if ((*button)->leftAlign) {
            (*button)->Move({left, y});
            left += size.cx + captionButtonGap;
        } else {
            const int x = std::max<int>(right - size.cx, caption.left);
            (*button)->Move({x, y});
            right = x - captionButtonGap;
        }
    }
    SyncToolTips();
}

void CVaroMiniFrameWnd::SyncToolTips()
{
    if (!tooltip)
        return;
    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = m_hWnd;
    const int count = static_cast<int>(captionButtons.size());
    if (::SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0) != count) {
        while (::SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0) > 0 &&
               ::SendMessageA(tooltip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)))
            ::SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        for (int i = 0; i < count; ++i) {
            info = {};
            info.cbSize = TTTOOLINFOA_V1_SIZE;
            info.hwnd = m_hWnd;
            info.uId = static_cast<UINT_PTR>(i + 1);
            info.lpszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    // Tool rectangles are in client coordinates; the caption lies above the client area.
    RECT window, client = {};
    GetWindowRect(&window);
    ClientToScreen(&client);
    for (int i = 0; i < count; ++i) {
        info = {};
        info.cbSize = TTTOOLINFOA_V1_SIZE;
        info.hwnd = m_hWnd;
        info.uId = static_cast<UINT_PTR>(i + 1);
        info.rect = captionButtons[i]->GetRect();
        OffsetRect(&info.rect, window.left - client.left, window.top - client.top);
        ::SendMessageA(tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
    }
}

std::string CVaroMiniFrameWnd::CaptionButtonToolTip(UINT toolId) const
{
    if (toolId < 1 || toolId > captionButtons.size())
        return {};
    UINT resource = 0;
    switch (captionButtons[toolId - 1]->GetHitCode()) {
    case VARO_HTMENU:
    case VARO_HTAUTOHIDE:
        resource = IDS_VARO_AUTO_HIDE;
        break;
    case VARO_HTCLOSE_MINIFRAME:
        resource = IDS_VARO_CLOSE;
        break;
    case VARO_HTCAPTIONMENU:
        resource = IDS_VARO_TOOLBAR_OPTIONS;
        break;
    default:
        return {};
    }
    CVaroLocalResource scope;
    char text[256] = {};
    LoadStringA(AfxGetResourceHandle(), resource, text, sizeof text);
    return text;
}

BOOL CVaroMiniFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && tooltip && header->hwndFrom == tooltip && header->code == TTN_NEEDTEXTA) {
        auto* request = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        static std::string text;
        text = CVaroPopupMenu::GetActivePopup() ? std::string() : CaptionButtonToolTip(static_cast<UINT>(header->idFrom));
        request->lpszText = text.empty() ? nullptr : text.data();
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT CVaroMiniFrameWnd::OnUpdateToolTips(WPARAM kinds, LPARAM)
{
    // Bit 8 is the tooltip kind of mini frame caption buttons.
    if (!(kinds & 8))
        return 0;
    if (tooltip)
        ::DestroyWindow(tooltip);
    CreateToolTip();
    SyncToolTips();
    return 0;
}

BOOL CVaroMiniFrameWnd::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (tooltip)
            ::SendMessageA(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
        break;
    default:
        break;
    }
    return CWnd::PreTranslateMessage(msg);
}

int CVaroMiniFrameWnd::CaptionButtonAt(POINT screen) const
{
    RECT window;
    GetWindowRect(&window);
    POINT inWindow = {screen.x - window.left, screen.y - window.top};
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        inWindow.x = Width(window) - inWindow.x - 1;
    for (CVaroCaptionButton* button : captionButtons) {
        const RECT rect = button->GetRect();
        if (PtInRect(&rect, inWindow))
            return button->GetHitCode();
    }
    return 0;
}

void CVaroMiniFrameWnd::TrackCaptionButtons(POINT screen)
{
    if (CVaroPopupMenu::GetActivePopup())
        return;
    const int hit = CaptionButtonAt(screen);
    if (hit == highlightedButton)
        return;
    CVaroCaptionButton* old = FindCaptionButton(highlightedButton);
    highlightedButton = hit;
    if (old) {
        old->highlighted = FALSE;
        RedrawCaptionButton(old);
    }
    if (CVaroCaptionButton* now = FindCaptionButton(hit)) {
        now->highlighted = TRUE;
        RedrawCaptionButton(now);
    }
    if (!pressedButton) {
        if (hit && ::GetCapture() != m_hWnd)
            SetCapture();
        else if (!hit && ::GetCapture() == m_hWnd && !dragging)
            ReleaseCapture();
    }
}

void CVaroMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (CVaroCaptionButton* pressed = FindCaptionButton(pressedButton)) {
        pressed->pushed = FALSE;
        RedrawCaptionButton(pressed);
    }
    if (CVaroCaptionButton* highlighted = FindCaptionButton(highlightedButton)) {
        highlighted->highlighted = FALSE;
        RedrawCaptionButton(highlighted);
    }
    if ((pressedButton || highlightedButton) && ::GetCapture() == m_hWnd && !dragging)
        ReleaseCapture();
    pressedButton = highlightedButton = 0;
}

void CVaroMiniFrameWnd::RedrawCaptionButton(CVaroCaptionButton* button)
{
    if (!button || !m_hWnd)
        return;
    buttonRepaintRect = button->GetRect();
    SendMessage(WM_NCPAINT);
    SetRectEmpty(&buttonRepaintRect);
    UpdateWindow();
}

void CVaroMiniFrameWnd::ShowCaptionMenu(int hitCode)
{
    auto* toolBar = dynamic_cast<CVaroToolBar*>(GetControlBar());
    CVaroCaptionButton* button = FindCaptionButton(VARO_HTCAPTIONMENU);
    CCustomizeButton* customize = toolBar ? toolBar->GetChevron() : nullptr;
    if (hitCode != VARO_HTCAPTIONMENU || CVaroToolBar::IsCustomizeMode() || !button || !toolBar ||
        !toolBar->m_hWnd || !customize || !customize->customizeCommand || customize->IsDisabled())
        return;
    button->pushed = TRUE;
    RedrawCaptionButton(button);

    char text[256] = {};
    toolBar->GetWindowText(text, sizeof text);
    std::string name = text;
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    CVaroLocalResource scope;
    if (name.empty() && LoadStringA(AfxGetResourceHandle(), IDS_VARO_UNTITLED, text, sizeof text))
        name = text;
    char addOrRemove[128] = {};
    LoadStringA(AfxGetResourceHandle(), IDS_VARO_ADD_OR_REMOVE_BUTTONS, addOrRemove, sizeof addOrRemove);

    // The toolbar's customise machinery replaces the placeholder by the toolbar's buttons.
    HMENU buttons = ::CreatePopupMenu();
    HMENU choices = ::CreatePopupMenu();
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(buttons, MF_STRING, 1, "DUMMY");
    ::AppendMenuA(choices, MF_POPUP, reinterpret_cast<UINT_PTR>(buttons), name.c_str());
    ::AppendMenuA(choices, MF_STRING, customize->customizeCommand, customize->text.c_str());
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(choices), addOrRemove);

    RECT window;
    GetWindowRect(&window);
    const RECT rect = button->GetRect();
    auto* popup = new CVaroPopupMenu;
    popup->Create(this, window.left + rect.left - 2, window.top + rect.top - 9, menu);
    button->pushed = FALSE;
    RedrawCaptionButton(button);
}

void CVaroMiniFrameWnd::OnNcMouseMove(UINT, CPoint point)
{
    if (!skipNextMouseMove && !dragging)
        TrackCaptionButtons(point);
    Default();
}

// --- Hit testing and cursors -------------------------------------------------

LRESULT CVaroMiniFrameWnd::HitTest(POINT screen, BOOL wantCaption) const
{
    CVaroBaseControlBar* bar = GetControlBar();
    const BOOL toolBarFrame = bar && bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar));
    if (CVaroToolBar::IsCustomizeMode() && !toolBarFrame)
        return HTNOWHERE;
    RECT window, client = {};
    GetWindowRect(&window);
    if (!PtInRect(&window, screen))
        return HTNOWHERE;
    GetClientRect(&client);
    ClientToScreen(&client);
    if (PtInRect(&client, screen))
        return HTCLIENT;
    RECT border;
    GetBorderSize(border);
    const RECT caption = {window.left + border.left, window.top + border.top, window.right - border.right,
                          window.top + border.top + captionHeight};
    if (PtInRect(&caption, screen)) {
        if (wantCaption)
            return HTCAPTION;
        const int button = CaptionButtonAt(screen);
        return button ? button : HTCLIENT;
    }
    const POINT& p = screen;
    if (toolBarFrame) {
        if (p.y < window.top + border.top)
            return HTTOP;
        if (p.x < window.left + border.left)
            return HTLEFT;
        if (p.y >= window.bottom - border.bottom)
            return HTBOTTOM;
        if (p.x >= window.right - border.right)
            return HTRIGHT;
        return ::DefWindowProcA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    }
    const int a = GetSystemMetrics(SM_CXCURSOR) / 2, b = GetSystemMetrics(SM_CYCURSOR) / 2;
    const BOOL left = p.x < window.left + a, right = p.x >= window.right - a;
    const BOOL top = p.y < window.top + b, bottom = p.y >= window.bottom - b;
    if (left && top)
        return HTTOPLEFT;
    if (p.y < window.top + border.top)
        return right ? HTTOPRIGHT : HTTOP;
    if (right && top)
        return HTTOPRIGHT;
    if (p.x >= window.right - border.right)
        return bottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (right && bottom)
        return HTBOTTOMRIGHT;
    if (p.y >= window.bottom - border.bottom)
        return left ? HTBOTTOMLEFT : HTBOTTOM;
    if (left && bottom)
        return HTBOTTOMLEFT;
    if (p.x < window.left + border.left)
        return HTLEFT;
    return ::DefWindowProcA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
}

LRESULT CVaroMiniFrameWnd::OnNcHitTest(CPoint point)
{
    return HitTest(point, FALSE);
}

BOOL CVaroMiniFrameWnd::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    LPCSTR cursor = nullptr;
    switch (hitTest) {
    case HTLEFT:
    case HTRIGHT:
        cursor = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        cursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        cursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        cursor = IDC_SIZENESW;
        break;
    default:
        return static_cast<BOOL>(Default());
    }
    ::SetCursor(::LoadCursorA(nullptr, cursor));
    return TRUE;
}

// --- Non-client painting ------------------------------------------------------

void CVaroMiniFrameWnd::OnNcPaint()
{
    CVaroDockManager* manager = GetDockManager();
    if (!manager || manager->IsLocked())
        return;
    RECT window;
    GetWindowRect(&window);
    const int width = Width(window), height = Height(window);
    CWindowDC windowDc(this);
    if (!windowDc.GetSafeHdc())
        return;
    RECT client = {};
    GetClientRect(&client);
    ClientToScreen(&client);
    OffsetRect(&client, -window.left, -window.top);
    ::ExcludeClipRect(windowDc, client.left, client.top, client.right, client.bottom);
    if (!IsRectEmpty(&buttonRepaintRect))
        ::IntersectClipRect(windowDc, buttonRepaintRect.left, buttonRepaintRect.top, buttonRepaintRect.right,
                            buttonRepaintRect.bottom);

    MemoryDcHandle memory(::CreateCompatibleDC(windowDc));
    BitmapHandle bitmap(memory ? ::CreateCompatibleBitmap(windowDc, width, height) : nullptr);
    if (!bitmap) {
        PaintNonClient(windowDc);
        return;
    }
    SelectedObject selection(memory, bitmap);
    RegionHandle clip(::CreateRectRgn(0, 0, 0, 0));
    if (clip && ::GetClipRgn(windowDc, clip) == 1)
        ::SelectClipRgn(memory, clip);
    PaintNonClient(memory);
    RECT box;
    const int kind = ::GetClipBox(windowDc, &box);
    if (kind == COMPLEXREGION)
        box = {0, 0, width, height};
    if (kind != NULLREGION && kind != ERROR)
        ::BitBlt(windowDc, box.left, box.top, Width(box), Height(box), memory, box.left, box.top, SRCCOPY);
}

void CVaroMiniFrameWnd::PaintNonClient(HDC dc)
{
    DrawBorders(dc);
    RECT caption;
    GetCaptionRect(caption);
    const COLORREF text = GetVisualManager()->OnFillMiniFrameCaption(dc, caption, this, focusInside);
    for (CVaroCaptionButton* button : captionButtons)
        button->foreground = text;

    RECT textRect = caption;
    for (CVaroCaptionButton* button : captionButtons) {
        if (button->hidden)
            continue;
        if (button->leftAlign)
            textRect.left = std::max<LONG>(textRect.left, button->GetRect().right + 2);
        else
            textRect.right = std::min<LONG>(textRect.right, button->GetRect().left);
    }
    textRect.left += 2;
    textRect.right -= 2;
    const std::string title = GetCaptionText();
    {
        SelectedObject font(dc, uiGlobals.fontBold);
        const int oldMode = ::SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColor = ::SetTextColor(dc, text);
        ::DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &textRect,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        ::SetTextColor(dc, oldColor);
        ::SetBkMode(dc, oldMode);
    }
    ::SelectClipRgn(dc, nullptr);
    DrawCaptionButtons(dc);
}

void CVaroMiniFrameWnd::DrawBorders(HDC dc)
{
    CVaroDockManager* manager = GetDockManager();
    if (manager && manager->IsLocked())
        return;
    RECT window;
    GetWindowRect(&window);
    OffsetRect(&window, -window.left, -window.top);
    RECT border;
    GetBorderSize(border);
    CVaroBaseControlBar* bar = GetControlBar();
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CVaroToolBar))) {
        ::FillRect(dc, &window, uiGlobals.brushBarFace);
        GetVisualManager()->OnDrawFloatingToolbarBorder(dc, bar, window, border);
    } else {
        GetVisualManager()->OnDrawMiniFrameBorder(dc, this, window, border);
    }
}

void CVaroMiniFrameWnd::DrawCaptionButtons(HDC dc)
{
    for (CVaroCaptionButton* button : captionButtons) {
        if (CVaroToolBar::IsCustomizeMode())
            button->enabled = TRUE;
        button->OnDraw(dc, TRUE, TRUE, button->GetHitCode() == VARO_HTAUTOHIDE && pinned, !button->enabled);
        button->foreground = static_cast<COLORREF>(-1);
    }
}

// --- Moving and docking -------------------------------------------------------

void CVaroMiniFrameWnd::SetDragMode(BOOL on)
{
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (bar)
        bar->SetDragMode(on);
    if (on)
        return;
    if (destroyAfterDrag && destroyAfterDrag != m_hWnd && ::IsWindow(destroyAfterDrag))
        ::DestroyWindow(destroyAfterDrag);
    destroyAfterDrag = nullptr;
    if (bar)
        bar->DestroyHelperWindow(m_hWnd);
}

void CVaroMiniFrameWnd::EnterDragMode(HWND windowToDestroy)
{
    if (dragging)
        return;
    SetCapture();
    if (!destroyAfterDrag)
        destroyAfterDrag = windowToDestroy;
    SetDragMode(TRUE);
    dragging = TRUE;
    const POINT cursor = CursorPos();
    dragFrame.SetLastPoint(cursor);
    const DWORD mode = GetDockMode();
    if ((mode & VARO_DOCK_MODE_IMMEDIATE) && !(mode & VARO_DOCK_MODE_SMART))
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    pressPoint = cursor;
    if (CVaroDockManager* manager = GetDockManager())
        manager->SortMiniFramesByZOrder();
}

void CVaroMiniFrameWnd::LeaveDrag()
{
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    dragging = FALSE;
    SetDragMode(FALSE);
}

void CVaroMiniFrameWnd::SaveRecentFloatingRect()
{
    GetWindowRect(&recentFloatingRect);
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (!bar || !bar->m_hWnd)
        return;
    bar->recentDockInfo.recentFloatingRect = recentFloatingRect;
    POINT cursor = CursorPos();
    bar->ScreenToClient(&cursor);
    bar->SetHotPoint(cursor);
}

void CVaroMiniFrameWnd::SetDockTimer(UINT elapse)
{
    if (dockTimer)
        ::KillTimer(m_hWnd, dockTimerId);
    dockTimer = static_cast<UINT>(::SetTimer(m_hWnd, dockTimerId, elapse, nullptr));
}

void CVaroMiniFrameWnd::KillDockTimer()
{
    if (dockTimer && m_hWnd)
        ::KillTimer(m_hWnd, dockTimerId);
    dockTimer = 0;
}

void CVaroMiniFrameWnd::OnTimer(UINT_PTR id)
{
    if (id == dockTimerId) {
        NotifyFrameOfMove();
        return;
    }
    if (id == rollUpTimerId) {
        UpdateRollUpState();
        return;
    }
    Default();
}

BOOL CVaroMiniFrameWnd::NotifyFrameOfMove()
{
    if (auto* site = dynamic_cast<CVaroDockSite*>(GetDockSite()))
        return site->OnMoveMiniFrame(this);
    return TRUE;
}

void CVaroMiniFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    const int hit = CaptionButtonAt(screen);
    if (hit && hit == highlightedButton) {
        pressedButton = hit;
        if (CVaroCaptionButton* button = FindCaptionButton(hit)) {
            button->pushed = TRUE;
            RedrawCaptionButton(button);
        }
        return;
    }
    if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup())
        popup->SendMessage(WM_CLOSE);
    movedSincePress = 0;
    EnterDragMode(nullptr);
    SaveRecentFloatingRect();
    if (!holdsToolbar)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    Default();
}

void CVaroMiniFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!dragging) {
        const int pressed = pressedButton;
        POINT screen = point;
        ClientToScreen(&screen);
        const int released = CaptionButtonAt(screen);
        StopCaptionButtonsTracking();
        if (pressed && released == pressed) {
            if (pressed == VARO_HTAUTOHIDE) {
                pinned = !pinned;
                SendMessage(WM_NCPAINT);
            } else if (pressed == VARO_HTCLOSE_MINIFRAME) {
                if (CanClose()) {
                    CloseMiniFrame();
                    return;
                }
            } else if (!CVaroToolBar::IsCustomizeMode()) {
                ShowCaptionMenu(pressed);
            }
        }
        Default();
        return;
    }
    LeaveDrag();
    BOOL attached = FALSE;
    CVaroBaseControlBar* docked = DockFrame(attached);
    if (docked && !attached)
        return;
    if (docked || attached) {
        CVaroGlobalUtils::ForceAdjustLayout(GetDockManager());
        return;
    }
    dragFrame.Reset();
    Default();
}

void CVaroMiniFrameWnd::OnMouseMove(UINT, CPoint point)
{
    if (!dragging) {
        POINT screen = point;
        ClientToScreen(&screen);
        TrackCaptionButtons(screen);
        Default();
        return;
    }
    if (skipNextMouseMove) {
        skipNextMouseMove = FALSE;
        return;
    }
    const POINT cursor = CursorPos();
    CVaroDockManager* manager = GetDockManager();
    const DWORD mode = GetDockMode();
    if (!movedSincePress) {
        if (cursor.x == pressPoint.x && cursor.y == pressPoint.y)
            return;
        movedSincePress = 1;
        CVaroBaseControlBar* single = GetSingleVisibleBar();
        if ((mode & VARO_DOCK_MODE_SMART) && manager && dynamic_cast<CVaroDockingControlBar*>(single) &&
            (single->GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY))
            manager->StartSmartDocking(this);
    }
    if ((mode & VARO_DOCK_MODE_SMART) && manager)
        if (CVaroSmartDockingManager* smart = manager->GetSmartDockingManagerIfCreated())
            smart->OnMouseMove(cursor);
    if (mode & VARO_DOCK_MODE_OUTLINE) {
        dragFrame.MoveDragFrame(FALSE);
        return;
    }
    if (mode & VARO_DOCK_MODE_IMMEDIATE)
        MoveImmediately();
}

BOOL CVaroMiniFrameWnd::SmartDockingRuns() const
{
    CVaroDockManager* manager = GetDockManager();
    CVaroSmartDockingManager* smart = manager ? manager->GetSmartDockingManagerIfCreated() : nullptr;
    return smart && smart->IsStarted();
}

void CVaroMiniFrameWnd::MoveImmediately()
{
    const BOOL smart = SmartDockingRuns();
    if (smart && ChooseSmartDockingTarget())
        return;
    if (!NotifyFrameOfMove())
        return;
    const POINT cursor = CursorPos();
    const POINT last = dragFrame.GetLastPoint();
    RECT window;
    GetWindowRect(&window);
    OffsetRect(&window, cursor.x - last.x, cursor.y - last.y);
    SetWindowPos(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    GetWindowRect(&window);
    dragFrame.SetLastPoint(cursor);
    dragFrame.SetOutlineRect(window);
    if (!smart)
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
}

BOOL CVaroMiniFrameWnd::ChooseSmartDockingTarget()
{
    CVaroDockManager* manager = GetDockManager();
    CVaroSmartDockingManager* smart = manager->GetSmartDockingManagerIfCreated();
    const POINT cursor = CursorPos();
    const int highlighted = smart->GetHighlightedMarker();
    CVaroBaseControlBar* bar = GetControlBar();
    const DWORD alignment = bar ? bar->GetEnabledAlignment() : VARO_CBRS_ALIGN_ANY;
    if (CtrlHeld()) {
        smart->ShowMarkers(FALSE);
    } else {
        smart->ShowMarkers(TRUE);
        RECT site = manager->GetDockSiteBounds();
        if (CWnd* frame = GetDockSite())
            ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&site), 2);
        if (PtInRect(&site, cursor)) {
            smart->MoveCentralGroup(site, 0, alignment);
            smart->ShowCentralGroup(TRUE, alignment);
        } else if (highlighted < VARO_SD_LEFT || highlighted > VARO_SD_BOTTOM) {
            smart->ShowCentralGroup(FALSE, alignment);
        }
    }
    if (highlighted != VARO_SD_NONE && !CtrlHeld()) {
        // Only the placement preview moves while a marker is chosen.
        const POINT last = dragFrame.GetLastPoint();
        dragFrame.MoveDragFrame(TRUE);
        dragFrame.SetLastPoint(last);
        return TRUE;
    }
    dragFrame.RemoveTabPreview();
    smart->HidePlaceMarker();
    return FALSE;
}

CVaroBaseControlBar* CVaroMiniFrameWnd::DockFrame(BOOL& attached)
{
    attached = FALSE;
    CVaroDockManager* manager = GetDockManager();
    if (!manager)
        return nullptr;
    const DWORD mode = GetDockMode();
    auto* docking = dynamic_cast<CVaroDockingControlBar*>(GetControlBar());
    if ((mode & VARO_DOCK_MODE_IMMEDIATE) && !((mode & VARO_DOCK_MODE_SMART) && SmartDockingRuns())) {
        if (dockingKind == 1 && docking && dockingTarget)
            attached = docking->DockToSiteByMouse(dynamic_cast<CVaroDockBar*>(dockingTarget));
        manager->StopSmartDocking();
        dockingKind = 0;
        return docking;
    }
    if (!(mode & (VARO_DOCK_MODE_OUTLINE | VARO_DOCK_MODE_SMART)))
        return nullptr;
    const RECT outline = dragFrame.GetOutlineRect();
    // The outline goes whatever the bar: a drawn outline left behind would stay on the screen.
    dragFrame.EndDrawDragFrame(TRUE);
    CVaroBaseControlBar* docked = nullptr;
    {
        const BOOL suspended = CVaroDockManager::layoutSuspended;
        CVaroDockManager::layoutSuspended = TRUE;
        docked = DockBarAtCursor(attached);
        CVaroDockManager::layoutSuspended = suspended;
    }
    manager->StopSmartDocking();
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(GetDockSite()))
        frame->RecalcLayout(TRUE);
    manager->AdjustDockingLayout();
    if (!IsRectEmpty(&outline) && !attached && (!docked || docked->GetParentMiniFrame() == this)) {
        SetWindowPos(nullptr, outline.left, outline.top, Width(outline), Height(outline),
                     SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE);
        if (!IsWindowVisible() && GetVisibleBarCount())
            ShowWindow(SW_SHOWNA);
    }
    return docked;
}

BOOL CVaroMiniFrameWnd::DockToTarget(int kind, CVaroBaseControlBar* target)
{
    if (kind == 0)
        return TRUE;
    if (kind == 2 && (!target || !target->CanBeAttached()))
        return TRUE;
    if (target && target->GetParentMiniFrame())
        return TRUE;
    const BOOL wasDragging = dragging;
    if (dragging)
        LeaveDrag();
    dockingKind = kind;
    dockingTarget = target;
    BOOL attached = FALSE;
    CVaroBaseControlBar* docked = DockFrame(attached);
    if (docked) {
        docked->AdjustDockingLayout();
        if (auto* bar = dynamic_cast<CVaroControlBar*>(docked); bar && wasDragging)
            bar->EnterDragMode(FALSE);
    }
    return FALSE;
}

CVaroBaseControlBar* CVaroMiniFrameWnd::DockBarAtCursor(BOOL& attached)
{
    attached = FALSE;
    auto* docking = dynamic_cast<CVaroDockingControlBar*>(GetControlBar());
    if (!docking || !CanDockAtCursor())
        return nullptr;
    if (!docking->IsWindowVisible() && (docking->GetDockMode() & VARO_DOCK_MODE_OUTLINE))
        docking->ShowWindow(SW_SHOWNA);
    return dynamic_cast<CVaroDockingControlBar*>(docking->GetDockTargetAtCursor(attached));
}

BOOL CVaroMiniFrameWnd::CanDockAtCursor() const
{
    if (CtrlHeld())
        return FALSE;
    CVaroDockManager* manager = GetDockManager();
    if (!manager)
        return TRUE;
    RECT expected;
    BOOL attach = FALSE;
    CVaroDockingControlBar* target = nullptr;
    manager->CalcExpectedDockedRect(const_cast<CVaroMiniFrameWnd*>(this), CursorPos(), expected, attach, target);
    return !IsRectEmpty(&expected) || attach;
}

void CVaroMiniFrameWnd::DockToRecentSite()
{
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (!bar || !(bar->GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY))
        return;
    SaveRecentFloatingRect();
    CVaroDockManager* manager = GetDockManager();
    if (bar->DockToSite(bar->recentDockInfo.recentDockBar, nullptr, 2))
        CVaroGlobalUtils::ForceAdjustLayout(manager);
}

void CVaroMiniFrameWnd::ConvertToTabbedDocument()
{
    if (auto* docking = dynamic_cast<CVaroDockingControlBar*>(GetSingleVisibleBar()))
        docking->ConvertToMDIDocument(TRUE);
    PostMessage(CheckEmptyMessage());
}

void CVaroMiniFrameWnd::OnLButtonDblClk(UINT, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    if (!CaptionButtonAt(screen))
        DockToRecentSite();
}

void CVaroMiniFrameWnd::OnMoving(UINT, LPRECT)
{
    Default();
    NotifyFrameOfMove();
}

void CVaroMiniFrameWnd::OnChar(UINT key, UINT, UINT)
{
    if (key != VK_ESCAPE || !dragging) {
        Default();
        return;
    }
    if (GetDockMode() & VARO_DOCK_MODE_OUTLINE) {
        OnCancelMode();
        return;
    }
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (bar && (bar->GetEnabledAlignment() & VARO_CBRS_ALIGN_ANY)) {
        bar->recentDockInfo.recentFloatingRect = recentFloatingRect;
        if (!bar->DockToSite(bar->recentDockInfo.recentDockBar, nullptr, 2))
            return;
    }
    Default();
}

void CVaroMiniFrameWnd::OnCancelMode()
{
    StopCaptionButtonsTracking();
    if (dragging) {
        const DWORD mode = GetDockMode();
        CVaroDockManager* manager = GetDockManager();
        if (mode & VARO_DOCK_MODE_OUTLINE) {
            dragFrame.EndDrawDragFrame(TRUE);
            // A bar just torn off a dock goes back there.
            auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
            if (bar && !IsWindowVisible() && ::GetParent(bar->m_hWnd) == m_hWnd) {
                if (!bar->DockToSite(bar->recentDockInfo.recentDockBar, nullptr, 2))
                    return;
                bar->ShowBar(TRUE, FALSE, FALSE);
            }
        } else if (SmartDockingRuns()) {
            dragFrame.RemoveTabPreview();
            manager->StopSmartDocking();
        }
        LeaveDrag();
    }
    Default();
}

// --- Saved form ---------------------------------------------------------------

void CVaroMiniFrameWnd::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        RECT window;
        GetWindowRect(&window);
        if (rolledUp)
            window.bottom = window.top + fullHeight;
        CVaroBaseControlBar* bar = GetControlBar();
        archive << static_cast<DWORD>(GetStyle()) << window << static_cast<int>(IsWindowVisible() ? 1 : 0)
                << static_cast<int>(bar && bar->m_hWnd ? bar->GetDlgCtrlID() : 0)
                << static_cast<int>(captionButtonFlags) << static_cast<int>(pinned);
        return;
    }
    DWORD style = 0;
    RECT window = {};
    int visible = 0, barId = 0, flags = 0, pin = 0;
    archive >> style >> window >> visible >> barId >> flags >> pin;
    // A damaged record never makes a child, an invisible giant or an inside-out frame.
    if ((style & WS_CHILD) || window.right <= window.left || window.bottom <= window.top ||
        window.right - window.left > 0x4000 || window.bottom - window.top > 0x4000)
        AfxThrowArchiveException(CArchiveException::badIndex);
    savedBarId = barId;
    captionButtonFlags = static_cast<DWORD>(flags) & (VARO_CAPTION_BUTTON_PIN | VARO_CAPTION_BUTTON_CLOSE |
                                                      VARO_CAPTION_BUTTON_MENU_8 | VARO_CAPTION_BUTTON_MENU);
    pinned = pin != 0;
    CWnd* frame = CVaroDockManager::GetLoadingFrame();
    if (!Create("", style & ~WS_VISIBLE, window, frame))
        AfxThrowArchiveException(CArchiveException::genericException);
}

void CVaroMiniFrameWnd::SetDockState(CVaroDockManager* manager)
{
    CVaroBaseControlBar* found = savedBarId && manager ? manager->FindBarByID(static_cast<UINT>(savedBarId)) : nullptr;
    auto* bar = dynamic_cast<CVaroControlBar*>(found);
    if (!bar || !bar->CanFloat() || !bar->m_hWnd) {
        DestroyWindow();
        return;
    }
    if (!bar->IsFloating())
        bar->FloatBar(bar->recentDockInfo.recentFloatingRect, 3, FALSE);
    CVaroMiniFrameWnd* temporary = bar->GetParentMiniFrame();
    if (!temporary) {
        DestroyWindow();
        return;
    }
    if (temporary != this) {
        temporary->RemoveControlBar(bar, FALSE, FALSE);
        CWnd* oldParent = bar->GetParent();
        ::SetParent(bar->m_hWnd, m_hWnd);
        bar->OnParentChanged(oldParent);
    }
    bar->AdjustDockingLayout();
    AddControlBar(bar);
    bar->SetWindowPosDeferred(HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE, nullptr);
    RECT client;
    GetClientRect(&client);
    bar->CalcFixedSize(Height(client), TRUE);
    bar->OnSizeChanged();
    SizeToContent();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const BOOL visible = bar->GetRecordedVisibleState();
    bar->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    SetCaptionButtons(captionButtonFlags);
}
