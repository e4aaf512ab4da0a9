#include "docking/MiniFrameWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <utility>

#include "classlib/docview/FrameWnd.h"
#include "classlib/files/Archive.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/TabbedToolbar.h"
#include "commandbars/ToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/ControlBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "docking/GlobalUtils.h"
#include "frames/BaseTabWnd.h"
#include "frames/OwnedWindowsInFront.h"
#include "panes/Panes.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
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
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_CONTEXTMENU()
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
    // A move in progress ends as if cancelled: no outline or lock outlives the frame.
    CancelDrag();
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
    CancelDrag();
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
    caption = {border.left, border.top, RectWidth(window) - border.right, border.top + captionHeight};
}

void CVaroMiniFrameWnd::SizeToContent()
{
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    if (!bar)
        return;
    FitClientTo(bar->CalcFixedLayout(FALSE, TRUE));
}

void CVaroMiniFrameWnd::FitClientTo(SIZE size)
{
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // A toolbar without buttons (a new one) is as wide as its name, which would
    // otherwise be cut to nothing until commands are dropped on it.
    if (auto* toolBar = dynamic_cast<CVaroToolBar*>(GetControlBar()); toolBar && toolBar->GetCount() == 0)
        size.cx = std::max<LONG>(size.cx, CaptionWidth() - (RectWidth(window) - RectWidth(client)));
    SetWindowPos(nullptr, 0, 0, size.cx + RectWidth(window) - RectWidth(client), size.cy + RectHeight(window) - RectHeight(client),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVaroMiniFrameWnd::KeepCaptionReachable()
{
    RECT window;
    GetWindowRect(&window);
    RECT kept = window;
    CVaroGlobalUtils::KeepCaptionOnWorkArea(kept, captionHeight);
    if (!EqualRect(&kept, &window))
        SetWindowPos(nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVaroMiniFrameWnd::AdjustLayout()
{
    CVaroBaseControlBar* bar = GetControlBar();
    if (!bar || !bar->m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    bar->SetWindowPosDeferred(nullptr, 0, 0, RectWidth(client), RectHeight(client),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, nullptr);
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroMiniFrameWnd::RecalcLayoutForBar()
{
    CVaroBaseControlBar* bar = GetControlBar();
    // A toolbar wraps to the length it floated at last (which the user may
    // have sized it to), not back to one row.
    if (auto* toolBar = dynamic_cast<CVaroToolBar*>(bar); toolBar && toolBar->m_hWnd) {
        // Laying out is no choice of length: a bar that fills less than it may keeps
        // its length for the buttons still to come.
        const int length = toolBar->recentFloatingLength;
        toolBar->CalcFixedSize(length, FALSE);
        toolBar->recentFloatingLength = length;
        toolBar->OnSizeChanged();
        // The bar's own borders come on top of what its buttons need.
        const SIZE content = toolBar->CalcSize(FALSE);
        RECT insets = {};
        toolBar->DeflateForBorders(insets, toolBar->IsHorizontal());
        FitClientTo({content.cx + insets.left - insets.right, content.cy + insets.top - insets.bottom});
        return;
    }
    if (bar)
        bar->OnSizeChanged();
    SizeToContent();
}

void CVaroMiniFrameWnd::CalcMinTrackSize(SIZE barMinimum, MINMAXINFO& info) const
{
    RECT border;
    GetBorderSize(border);
    int buttons = 0;
    for (const auto& button : captionButtons)
        buttons += RectWidth(button->GetRect());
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

void CVaroMiniFrameWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (CVaroToolBar::IsCustomizeMode() || dragging || CVaroPopupMenu::GetActivePopup())
        return;
    StopCaptionButtonsTracking();
    // The single bar's own menu; without one, on the caption the frame's bars menu stands in.
    auto* bar = dynamic_cast<CVaroControlBar*>(GetSingleVisibleBar());
    if (bar && bar->ShowBarContextMenu(point))
        return;
    auto* frame = dynamic_cast<CFrameWnd*>(GetDockSite());
    RECT window, caption;
    GetWindowRect(&window);
    GetCaptionRect(caption);
    OffsetRect(&caption, window.left, window.top);
    if (bar && frame && PtInRect(&caption, point))
        bar->ShowBarsMenuFor(frame, point.x, point.y);
}

LRESULT CVaroMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CheckEmptyMessage())
        return OnCheckEmpty(wParam, lParam);
    if (message == VaroSiteShownMessage())
        return OnSiteShown(wParam, lParam);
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
    const POINT cursor = CVaroGlobalUtils::CursorPos();
    RECT window;
    GetWindowRect(&window);
    return PtInRect(&window, cursor) && ::WindowFromPoint(cursor) == m_hWnd;
}

BOOL CVaroMiniFrameWnd::ShouldRollUp() const
{
    const POINT cursor = CVaroGlobalUtils::CursorPos();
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
        SetWindowPos(nullptr, 0, 0, RectWidth(window), fullHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        rolledUp = FALSE;
    } else if (!rolledUp && ShouldRollUp()) {
        fullHeight = RectHeight(window);
        // Rolled up before it shrinks: only a rolled-up frame may be lower than its minimum.
        rolledUp = TRUE;
        SetWindowPos(nullptr, 0, 0, RectWidth(window), RectHeight(window) - RectHeight(client),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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

void CVaroMiniFrameWnd::OnSizing(UINT edge, LPRECT rect)
{
    Default();
    RECT window;
    GetWindowRect(&window);
    CVaroBaseControlBar* bar = GetControlBar();
    if (rolledUp || (bar && bar->IsKindOf(RUNTIME_CLASS(CVaroTabbedToolbar)))) {
        *rect = window;
        return;
    }
    auto* toolBar = dynamic_cast<CVaroToolBar*>(bar);
    const BOOL acrossEdge = edge == WMSZ_LEFT || edge == WMSZ_RIGHT;
    if (!toolBar || (acrossEdge ? RectWidth(*rect) == RectWidth(window) : RectHeight(*rect) == RectHeight(window)))
        return;
    // A toolbar takes the length it can wrap its buttons to, in steps of its buttons.
    RECT client;
    GetClientRect(&client);
    const SIZE frameExtra = {RectWidth(window) - client.right, RectHeight(window) - client.bottom};
    const SIZE current = toolBar->CalcSize(FALSE);
    const SIZE wanted = acrossEdge ? toolBar->CalcFixedSize(RectWidth(*rect) - frameExtra.cx, FALSE)
                                   : toolBar->CalcFixedSize(RectHeight(*rect) - frameExtra.cy, TRUE);
    const int dx = wanted.cx - current.cx, dy = wanted.cy - current.cy;
    if (dx == 0 && dy == 0) {
        *rect = window;
        return;
    }
    if (edge == WMSZ_RIGHT || dx == 0) {
        rect->left = window.left;
        rect->right = window.right + dx;
    } else {
        rect->right = window.right;
        rect->left = window.left - dx;
    }
    if (edge == WMSZ_LEFT || edge == WMSZ_RIGHT || edge == WMSZ_BOTTOM) {
        rect->top = window.top;
        rect->bottom = window.bottom + dy;
    } else {
        rect->bottom = window.bottom;
        rect->top = window.top - dy;
    }
    toolBar->OnSizeChanged();
    BOOL fullDrag = TRUE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    if (!fullDrag)
        SetWindowPos(nullptr, rect->left, rect->top, RectWidth(*rect), RectHeight(*rect),
                     SWP_NOZORDER | SWP_NOACTIVATE);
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
    // However it is sized (a saved layout, a pane's own size), a floating
    // pane's frame keeps room for its caption, buttons and the pane's
    // minimum. A toolbar's frame follows the toolbar's own sizes.
    if (!(position->flags & SWP_NOSIZE) && !rolledUp && !holdsToolbar) {
        const POINT minimum = MinimumTrackSize();
        position->cx = std::max<int>(position->cx, minimum.x);
        position->cy = std::max<int>(position->cy, minimum.y);
    }
    if (!(position->flags & SWP_NOMOVE)) {
        RECT window;
        GetWindowRect(&window);
        const int cx = (position->flags & SWP_NOSIZE) ? RectWidth(window) : position->cx;
        const int cy = (position->flags & SWP_NOSIZE) ? RectHeight(window) : position->cy;
        RECT moved = {position->x, position->y, position->x + cx, position->y + cy};
        const RECT margins = {captionHeight, captionHeight, captionHeight, captionHeight};
        CVaroGlobalUtils::AdjustRectToWorkArea(moved, &margins);
        position->x = moved.left;
        position->y = moved.top;
    }
    Default();
}

void CVaroMiniFrameWnd::OnWindowPosChanged(WINDOWPOS* position)
{
    Default();
    if (position->flags & SWP_HIDEWINDOW)
        RepaintSiteUnder();
}

// The site's part the frame lay over, its border too, is painted before the
// hide returns: left to the window system's exposure, it showed the frame's
// pixels for as long as a busy machine took to deliver that (under Wine on a
// bare X display, a round trip through the X server).
void CVaroMiniFrameWnd::RepaintSiteUnder()
{
    CWnd* site = GetDockSite();
    if (!site || !site->m_hWnd || !site->IsWindowVisible())
        return;
    RECT uncovered;
    GetWindowRect(&uncovered);
    ::MapWindowPoints(nullptr, site->m_hWnd, reinterpret_cast<POINT*>(&uncovered), 2);
    site->RedrawWindow(&uncovered, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CVaroMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info)
{
    Default();
    CalcMinTrackSize(HeldMinimumSize(), *info);
}

SIZE CVaroMiniFrameWnd::HeldMinimumSize() const
{
    auto* bar = dynamic_cast<CVaroControlBar*>(GetControlBar());
    return bar ? bar->GetMinSize() : SIZE{0, 0};
}

POINT CVaroMiniFrameWnd::MinimumTrackSize() const
{
    MINMAXINFO limits = {};
    CalcMinTrackSize(HeldMinimumSize(), limits);
    return limits.ptMinTrackSize;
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

// --- Saved form ---------------------------------------------------------------

CVaroMiniFrameRecord CVaroMiniFrameWnd::GetRecord() const
{
    CVaroMiniFrameRecord record;
    record.style = GetStyle();
    GetWindowRect(&record.rect);
    if (rolledUp)
        record.rect.bottom = record.rect.top + fullHeight;
    record.visible = IsWindowVisible() ? 1 : 0;
    CVaroBaseControlBar* bar = GetControlBar();
    record.barId = bar && bar->m_hWnd ? bar->GetDlgCtrlID() : 0;
    record.captionButtons = captionButtonFlags;
    record.pinned = pinned;
    return record;
}

BOOL CVaroMiniFrameWnd::CreateFromRecord(const CVaroMiniFrameRecord& record, CWnd* frame)
{
    // A damaged record never makes a child, an inside-out frame or one larger than any screen.
    const RECT& rect = record.rect;
    if (!frame || (record.style & WS_CHILD) || rect.right <= rect.left || rect.bottom <= rect.top ||
        rect.right - rect.left > maxRecordExtent || rect.bottom - rect.top > maxRecordExtent)
        return FALSE;
    savedBarId = record.barId;
    captionButtonFlags = record.captionButtons & (VARO_CAPTION_BUTTON_PIN | VARO_CAPTION_BUTTON_CLOSE |
                                                   VARO_CAPTION_BUTTON_MENU_8 | VARO_CAPTION_BUTTON_MENU);
    pinned = record.pinned != 0;
    // Shown by SetDockState once its bar is back.
    return Create("", record.style & ~WS_VISIBLE, rect, frame);
}

void CVaroMiniFrameWnd::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        const CVaroMiniFrameRecord record = GetRecord();
        archive << record.style << record.rect << record.visible << record.barId
                << static_cast<int>(record.captionButtons) << record.pinned;
        return;
    }
    CVaroMiniFrameRecord record;
    int flags = 0;
    archive >> record.style >> record.rect >> record.visible >> record.barId >> flags >> record.pinned;
    record.captionButtons = static_cast<DWORD>(flags);
    if (!CreateFromRecord(record, CVaroDockManager::GetLoadingFrame()))
        AfxThrowArchiveException(CArchiveException::genericException);
}

namespace {

// A tab of a group the program made anew at start-up, which the layout has
// floating: it leaves the group, and a group left without tabs goes rather
// than stay docked, empty. The group is no place of the pane's to go back
// to: its recent places are the ones the layout read.
void FloatOutOfGroup(CVaroDockingControlBar& pane)
{
    CVaroBaseTabbedBar* group = pane.GetParentTabbedBar();
    CVaroBaseTabWnd* tabs = group->GetTabWindow();
    tabs->RemoveTab(tabs->GetTabFromHwnd(pane.m_hWnd), TRUE);
    pane.FloatBar(pane.recentDockInfo.recentFloatingRect, 3, FALSE);
    if (group->GetTabCount() == 0 && group->DestroyWhenEmpty()) {
        group->Undock(FALSE);
        group->DestroyWindow();
    }
}

} // namespace

void CVaroMiniFrameWnd::SetDockState(CVaroDockManager* manager)
{
    // The bar may float already: a program can float a pane at every start
    // before the layout is read, and the layout's frame takes it over then.
    CVaroBaseControlBar* found =
        savedBarId && manager ? manager->FindBarByID(static_cast<UINT>(savedBarId), TRUE) : nullptr;
    auto* bar = dynamic_cast<CVaroControlBar*>(found);
    if (!bar || !bar->CanFloat() || !bar->m_hWnd) {
        DestroyWindow();
        return;
    }
    if (auto* pane = dynamic_cast<CVaroDockingControlBar*>(bar); pane && pane->GetParentTabbedBar())
        FloatOutOfGroup(*pane);
    else if (!bar->IsFloating())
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
    bar->CalcFixedSize(RectHeight(client), TRUE);
    bar->OnSizeChanged();
    SizeToContent();
    // A layout saved on a screen that is smaller now, or gone, comes back
    // where its caption can be taken.
    KeepCaptionReachable();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const BOOL visible = bar->GetRecordedVisibleState();
    bar->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    ShowAsRestored(visible);
    SetCaptionButtons(captionButtonFlags);
}

// A layout loaded while the site is still hidden shows its frames once the
// site shows, not before it on an empty screen.
void CVaroMiniFrameWnd::ShowAsRestored(BOOL visible)
{
    const CWnd* site = GetDockSite();
    showWhenSiteShows = visible && site && !site->IsWindowVisible();
    if (showWhenSiteShows)
        VaroShowOnceSiteShows(m_hWnd, site->m_hWnd);
    ShowWindow(visible && !showWhenSiteShows ? SW_SHOWNA : SW_HIDE);
}

LRESULT CVaroMiniFrameWnd::OnSiteShown(WPARAM, LPARAM)
{
    // Unless its bars were hidden meanwhile.
    if (std::exchange(showWhenSiteShows, FALSE) && GetVisibleBarCount() > 0)
        ShowWindow(SW_SHOWNA);
    return 0;
}
