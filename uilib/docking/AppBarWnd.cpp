#include "docking/AppBarWnd.h"

#include <cstdio>

#include "docking/GlobalUtils.h"
#include "frames/VaroRegistry.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroAppBarWnd, CWnd)

namespace {

constexpr UINT_PTR hideTimer = 1;
constexpr UINT_PTR showTimer = 2;
constexpr UINT hideCheckPeriod = 500;
constexpr DWORD slideDuration = 200;
// What is left of an auto-hide bar at its edge.
constexpr int hiddenThickness = 2;

class SystemShell : public CVaroAppBarShell
{
public:
    UINT_PTR Send(DWORD message, APPBARDATA& data) override { return ::SHAppBarMessage(message, &data); }
};

CVaroAppBarShell& Shell()
{
    static SystemShell system;
    return CVaroAppBarWnd::shell ? *CVaroAppBarWnd::shell : system;
}

UINT CallbackMessage()
{
    static const UINT message = ::RegisterWindowMessageA("VornM_APPBAR_CALLBACK");
    return message;
}

BOOL IsVerticalSide(int side)
{
    return side == ABE_LEFT || side == ABE_RIGHT;
}

int Thickness(int side, const RECT& rect)
{
    return IsVerticalSide(side) ? rect.right - rect.left : rect.bottom - rect.top;
}

// Keeps the edge at the side and moves the inner edge to the thickness.
void SetThickness(int side, RECT& rect, int thickness)
{
    switch (side) {
    case ABE_LEFT: rect.right = rect.left + thickness; break;
    case ABE_TOP: rect.bottom = rect.top + thickness; break;
    case ABE_RIGHT: rect.left = rect.right - thickness; break;
    default: rect.top = rect.bottom - thickness; break;
    }
}

std::string StateKey(const char* profile, int barId)
{
    char key[512];
    std::snprintf(key, sizeof key, "%sVaroAppBar-%d", BuildRegistryPath("VaroAppBars", profile).c_str(), barId);
    return key;
}

std::string DockedSizeName(int side)
{
    char name[32];
    std::snprintf(name, sizeof name, "DimsDock%d", side);
    return name;
}

// The window above the bars before a full-screen program opened.
HWND windowAboveBars = nullptr;

} // namespace

CVaroAppBarWnd::CVaroAppBarWnd() : captionHeight(uiGlobals.textHeight + 4) {}

CVaroAppBarWnd::~CVaroAppBarWnd()
{
    if (registered)
        Unregister();
}

UINT_PTR CVaroAppBarWnd::Ask(DWORD message, int edge, RECT* rect, LPARAM lParam)
{
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_hWnd;
    data.uCallbackMessage = CallbackMessage();
    data.uEdge = static_cast<UINT>(edge);
    if (rect)
        data.rc = *rect;
    data.lParam = lParam;
    const UINT_PTR answer = Shell().Send(message, data);
    if (rect)
        *rect = data.rc;
    return answer;
}

void CVaroAppBarWnd::Register()
{
    registered = Ask(ABM_NEW) != 0;
}

void CVaroAppBarWnd::Unregister()
{
    if (Ask(ABM_REMOVE))
        registered = FALSE;
}

RECT CVaroAppBarWnd::GetScreenRect() const
{
    return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

RECT CVaroAppBarWnd::Strip(int atSide, int thickness) const
{
    RECT rect = GetScreenRect();
    SetThickness(atSide, rect, thickness);
    return rect;
}

RECT CVaroAppBarWnd::QueryRect(int atSide, RECT rect)
{
    const int thickness = Thickness(atSide, rect);
    const RECT screen = GetScreenRect();
    if (IsVerticalSide(atSide)) {
        rect.top = 0;
        rect.bottom = screen.bottom;
    } else {
        rect.left = 0;
        rect.right = screen.right;
    }
    Ask(ABM_QUERYPOS, atSide, &rect);
    SetThickness(atSide, rect, thickness);
    return rect;
}

void CVaroAppBarWnd::Place(const RECT& rect, UINT flags)
{
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags);
}

void CVaroAppBarWnd::ApplyDockedRect(int atSide, RECT rect, BOOL move, BOOL noSetPosition)
{
    if (!registered)
        return;
    side = atSide;
    rect = QueryRect(atSide, rect);
    if (!noSetPosition && !settingPosition) {
        settingPosition = TRUE;
        Ask(ABM_SETPOS, atSide, &rect);
        settingPosition = FALSE;
    }
    if (move)
        Place(rect);
    // A slid-away bar keeps the rectangle it shows at.
    if (!autoHideActive || updatingFromMove) {
        dockedRect = rect;
        dockedSizes[atSide] = Thickness(atSide, rect);
    }
}

BOOL CVaroAppBarWnd::DockToSide(int atSide, BOOL move, BOOL noSetPosition)
{
    if (!registered || atSide < ABE_LEFT || atSide > ABE_BOTTOM)
        return FALSE;
    // Docked before it is placed: placing it lays out its non-client area,
    // which has a border on the inner edge alone once docked. Laid out for a
    // floating bar, the outer edges would keep a strip that nothing paints.
    docked = TRUE;
    ApplyDockedRect(atSide, Strip(atSide, dockedSizes[atSide]), move, noSetPosition);
    return TRUE;
}

void CVaroAppBarWnd::RedockFromWindow()
{
    if (!registered || (autoHideActive && hidden))
        return;
    RECT window;
    GetWindowRect(&window);
    const RECT rect = Strip(side, Thickness(side, window));
    if (EqualRect(&rect, &dockedRect))
        return;
    updatingFromMove = TRUE;
    ApplyDockedRect(side, rect, TRUE, autoHideActive);
    updatingFromMove = FALSE;
}

BOOL CVaroAppBarWnd::AutoHideRegistration(int atSide, BOOL enable, BOOL move, BOOL noSetPosition)
{
    if (!registered)
        return FALSE;
    const HWND edgeBar = reinterpret_cast<HWND>(Ask(ABM_GETAUTOHIDEBAR, atSide));
    if (!enable) {
        if (edgeBar != m_hWnd || !autoHideActive || !Ask(ABM_SETAUTOHIDEBAR, atSide, nullptr, FALSE))
            return FALSE;
        autoHideActive = hidden = FALSE;
        DockToSide(atSide, move, noSetPosition);
        return TRUE;
    }
    if (!((options & VARO_APPBAR_AUTOHIDE) || !autoHideSetting) || edgeBar ||
        !Ask(ABM_SETAUTOHIDEBAR, atSide, nullptr, TRUE))
        return FALSE;
    autoHideActive = TRUE;
    // Moved, the bar shows only its strip from here on: marked hidden
    // first, so that the moves it gets are not taken for a new docked size
    // (the strip's height would replace the one saved, and the bar would
    // never slide out whole again).
    hidden = move;
    ApplyDockedRect(atSide, Strip(atSide, hiddenThickness), move, noSetPosition);
    SetTimer(hideTimer, hideCheckPeriod, nullptr);
    return TRUE;
}

BOOL CVaroAppBarWnd::SetAutoHide(BOOL on)
{
    if (!(options & VARO_APPBAR_AUTOHIDE))
        return FALSE;
    autoHideSetting = on;
    return registered ? AutoHideRegistration(side, on, !on, FALSE) : FALSE;
}

void CVaroAppBarWnd::SetAlwaysOnTop(BOOL on)
{
    if (!(options & VARO_APPBAR_ALWAYS_ON_TOP))
        return;
    alwaysOnTop = on;
    ::SetWindowPos(m_hWnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CVaroAppBarWnd::OnStateChange(BOOL autoHide, BOOL onTop)
{
    if (autoHide != autoHideSetting)
        SetAutoHide(autoHide);
    if (onTop != alwaysOnTop)
        SetAlwaysOnTop(onTop);
}

BOOL CVaroAppBarWnd::SetSide(int newSide)
{
    if (newSide == varoAppBarFloating)
        return (options & VARO_APPBAR_FLOAT) ? Float() : FALSE;
    if (newSide < ABE_LEFT || newSide > ABE_BOTTOM)
        return FALSE;
    if (!(options & (IsVerticalSide(newSide) ? VARO_APPBAR_LEFT_RIGHT : VARO_APPBAR_TOP_BOTTOM)))
        return FALSE;
    if (!registered) {
        Register();
        if (!registered)
            return FALSE;
    }
    const BOOL wasActive = autoHideActive;
    const BOOL wanted = autoHideSetting && !autoHideActive;
    if (wasActive)
        AutoHideRegistration(side, FALSE, FALSE, TRUE);
    DockToSide(newSide, TRUE, wasActive || wanted);
    if ((wasActive || wanted) && !AutoHideRegistration(newSide, TRUE, TRUE, FALSE))
        DockToSide(newSide, FALSE, FALSE);
    return TRUE;
}

BOOL CVaroAppBarWnd::Float()
{
    if (!(options & VARO_APPBAR_FLOAT))
        return FALSE;
    if (registered) {
        if (autoHideActive)
            AutoHideRegistration(side, FALSE, FALSE, TRUE);
        Unregister();
        docked = hidden = FALSE;
    }
    side = varoAppBarFloating;
    Place(floatRect);
    return TRUE;
}

void CVaroAppBarWnd::SlideOut()
{
    if (!registered || !autoHideActive)
        return;
    RECT target = dockedRect;
    SetThickness(side, target, hiddenThickness);
    hidden = TRUE;
    SlideTo(target);
}

void CVaroAppBarWnd::SlideIn()
{
    if (!registered || !autoHideActive)
        return;
    SlideTo(dockedRect);
    hidden = FALSE;
    SetTimer(hideTimer, hideCheckPeriod, nullptr);
}

void CVaroAppBarWnd::SlideTo(const RECT& target)
{
    if (!registered)
        return;
    BOOL fullDrag = FALSE;
    ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    if (fullDrag && !noSlideAnimation) {
        RECT current;
        GetWindowRect(&current);
        const int dx = (target.left + target.right) - (current.left + current.right);
        const int dy = (target.top + target.bottom) - (current.top + current.bottom);
        const BOOL grows = target.bottom - target.top > current.bottom - current.top ||
                           target.right - target.left > current.right - current.left;
        if (grows) {
            current = {target.left - dx, target.top - dy, target.right - dx, target.bottom - dy};
            Place(current, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const DWORD start = ::GetTickCount();
        for (DWORD elapsed = 0; elapsed < slideDuration; elapsed = ::GetTickCount() - start) {
            const int x = current.left + static_cast<int>(elapsed) * dx / static_cast<int>(slideDuration);
            const int y = current.top + static_cast<int>(elapsed) * dy / static_cast<int>(slideDuration);
            ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ::UpdateWindow(grows ? m_hWnd : ::GetDesktopWindow());
        }
    }
    Place(target);
}

RECT CVaroAppBarWnd::GetBorderSizes() const
{
    const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
    if (!docked)
        return {cx, cy, cx, cy};
    switch (side) {
    case ABE_LEFT: return {0, 0, cx, 0};
    case ABE_TOP: return {0, 0, 0, cy};
    case ABE_RIGHT: return {cx, 0, 0, 0};
    case ABE_BOTTOM: return {0, cy, 0, 0};
    default: return {cx, cy, cx, cy};
    }
}

RECT CVaroAppBarWnd::GetCaptionRect() const
{
    RECT window;
    GetWindowRect(&window);
    const RECT border = GetBorderSizes();
    return {border.left, border.top, window.right - window.left - border.right, border.top + captionHeight};
}

std::string CVaroAppBarWnd::GetCaptionText() const
{
    if (!captionWindow || !captionWindow->m_hWnd)
        return "SideBar";
    char text[256] = {};
    ::GetWindowTextA(captionWindow->m_hWnd, text, sizeof text);
    return text;
}

void CVaroAppBarWnd::OnDrawBorder(HDC dc)
{
    RECT window;
    GetWindowRect(&window);
    OffsetRect(&window, -window.left, -window.top);
    GetVisualManager()->OnDrawAppBarBorder(dc, this, window, GetBorderSizes());
}

void CVaroAppBarWnd::OnDrawCaption(HDC dc)
{
    GetVisualManager()->OnDrawAppBarCaption(dc, this, GetCaptionRect(), GetCaptionText());
}

UINT CVaroAppBarWnd::HitTest(POINT screen, BOOL captionDrags) const
{
    RECT window;
    GetWindowRect(&window);
    if (!PtInRect(&window, screen))
        return HTNOWHERE;
    RECT client;
    GetClientRect(&client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (PtInRect(&client, screen))
        return HTCLIENT;
    RECT caption = GetCaptionRect();
    OffsetRect(&caption, window.left, window.top);
    if (PtInRect(&caption, screen))
        return captionDrags ? HTCAPTION : HTCLIENT;
    const RECT border = GetBorderSizes();
    if (CanSizeCorners()) {
        const int corner = ::GetSystemMetrics(SM_CXCURSOR) / 2;
        const BOOL nearLeft = screen.x < window.left + corner, nearRight = screen.x >= window.right - corner;
        const BOOL nearTop = screen.y < window.top + corner, nearBottom = screen.y >= window.bottom - corner;
        if (nearTop && nearLeft)
            return HTTOPLEFT;
        if (nearTop && nearRight)
            return HTTOPRIGHT;
        if (nearBottom && nearRight)
            return HTBOTTOMRIGHT;
        if (nearBottom && nearLeft)
            return HTBOTTOMLEFT;
    }
    if (screen.y < window.top + border.top)
        return HTTOP;
    if (screen.x >= window.right - border.right)
        return HTRIGHT;
    if (screen.y >= window.bottom - border.bottom)
        return HTBOTTOM;
    if (screen.x < window.left + border.left)
        return HTLEFT;
    return HTBORDER;
}

LRESULT CVaroAppBarWnd::OnNcHitTest(POINT screen)
{
    UINT hit = HitTest(screen, TRUE);
    if (hit == HTCAPTION && ::GetKeyState(CVaroGlobalUtils::PrimaryButton()) < 0)
        hit = HTCLIENT;
    if (registered) {
        static const UINT innerEdge[] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP};
        if (side < ABE_LEFT || side > ABE_BOTTOM || hit != innerEdge[side])
            hit = HTCLIENT;
    }
    return hit;
}

void CVaroAppBarWnd::OnNcPaint()
{
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return;
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    const int width = window.right - window.left, height = window.bottom - window.top;
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = memory ? ::CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (bitmap) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        OnDrawBorder(memory);
        OnDrawCaption(memory);
        RECT clip;
        ::GetClipBox(dc, &clip);
        ::BitBlt(dc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, memory, clip.left,
                 clip.top, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    } else {
        OnDrawBorder(dc);
        OnDrawCaption(dc);
    }
    if (memory)
        ::DeleteDC(memory);
    ::ReleaseDC(m_hWnd, dc);
}

void CVaroAppBarWnd::OnPosChanged()
{
    if (!inSizeMove && !dragging)
        RedockFromWindow();
}

void CVaroAppBarWnd::OnFullScreenApp(BOOL opening)
{
    constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (opening) {
        windowAboveBars = ::GetWindow(m_hWnd, GW_HWNDPREV);
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, flags);
        return;
    }
    ::SetWindowPos(m_hWnd, alwaysOnTop ? HWND_TOPMOST : windowAboveBars, 0, 0, 0, 0, flags);
    windowAboveBars = nullptr;
}

void CVaroAppBarWnd::OnMouseMoveWhileDragging(POINT screen)
{
    RECT work = {};
    MONITORINFO monitor = {sizeof monitor};
    if (::GetMonitorInfoA(::MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT inner = work;
    InflateRect(&inner, -::GetSystemMetrics(SM_CXVSCROLL), -::GetSystemMetrics(SM_CYHSCROLL));
    const BOOL noEdge = !(options & (VARO_APPBAR_LEFT_RIGHT | VARO_APPBAR_TOP_BOTTOM));
    if (((options & VARO_APPBAR_FLOAT) && PtInRect(&inner, screen)) || noEdge || ::GetKeyState(VK_CONTROL) < 0) {
        FloatDrag(screen);
        return;
    }
    const RECT desktop = GetScreenRect();
    const int width = desktop.right, height = desktop.bottom;
    const BOOL rightHalf = screen.x >= width / 2, bottomHalf = screen.y >= height / 2;
    const int toVerticalEdge = rightHalf ? width - screen.x : screen.x;
    const int toHorizontalEdge = bottomHalf ? height - screen.y : screen.y;
    int target;
    if (height * toVerticalEdge < width * toHorizontalEdge && (options & VARO_APPBAR_LEFT_RIGHT))
        target = rightHalf ? ABE_RIGHT : ABE_LEFT;
    else if (options & VARO_APPBAR_TOP_BOTTOM)
        target = bottomHalf ? ABE_BOTTOM : ABE_TOP;
    else {
        FloatDrag(screen);
        return;
    }
    if (!registered)
        Register();
    if (!docked) {
        RECT window;
        GetWindowRect(&window);
        dragStart = {screen.x - window.left, screen.y - window.top};
    }
    docked = TRUE;
    side = target;
    dragRect = QueryRect(target, Strip(target, dockedSizes[target]));
    Place(dragRect, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CVaroAppBarWnd::FloatDrag(POINT screen)
{
    RECT rect = floatRect;
    OffsetRect(&rect, screen.x - dragStart.x - rect.left, screen.y - dragStart.y - rect.top);
    if (!PtInRect(&rect, screen))
        OffsetRect(&rect, screen.x - captionHeight - rect.left, screen.y - captionHeight - rect.top);
    floatRect = rect;
    docked = hidden = FALSE;
    Place(rect, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CVaroAppBarWnd::EndDrag()
{
    ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    dragging = FALSE;
    if (!docked) {
        Float();
        return;
    }
    if (!registered)
        return;
    const BOOL wasActive = autoHideActive;
    const BOOL wanted = autoHideSetting && !autoHideActive;
    if (wasActive)
        AutoHideRegistration(dragStartSide, FALSE, FALSE, TRUE);
    ApplyDockedRect(side, dragRect, TRUE, wasActive || wanted);
    docked = TRUE;
    if ((wasActive || wanted) && !AutoHideRegistration(side, TRUE, TRUE, FALSE))
        ApplyDockedRect(side, dragRect, FALSE, FALSE);
}

void CVaroAppBarWnd::CancelDrag()
{
    if (registered) {
        side = dragStartSide;
        Place(dockedRect);
        if (autoHideActive)
            SetTimer(hideTimer, hideCheckPeriod, nullptr);
    } else {
        Place(floatRect);
    }
    ::ReleaseCapture();
    dragging = FALSE;
}

BOOL CVaroAppBarWnd::LoadState(const char* profile, int barId)
{
    CVaroRegistry registry(TRUE);
    if (!registry.Open(StateKey(profile, barId)))
        return FALSE;
    DWORD value = 0;
    if (registry.Read("IsAutoHide", value))
        autoHideSetting = value != 0;
    if (registry.Read("IsAlwaysOnTop", value))
        alwaysOnTop = value != 0;
    int savedSide = side;
    registry.Read("Side", savedSide);
    for (int edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge)
        registry.Read(DockedSizeName(edge).c_str(), dockedSizes[edge]);
    registry.Read("RectFloat", floatRect);
    side = savedSide;
    if (m_hWnd) {
        if (savedSide == varoAppBarFloating)
            Float();
        else
            SetSide(savedSide);
    }
    return TRUE;
}

BOOL CVaroAppBarWnd::SaveState(const char* profile, int barId)
{
    CVaroRegistry registry(FALSE);
    if (!registry.CreateKey(StateKey(profile, barId)))
        return FALSE;
    registry.Write("IsAutoHide", static_cast<DWORD>(autoHideSetting ? 1 : 0));
    registry.Write("IsAlwaysOnTop", static_cast<DWORD>(alwaysOnTop ? 1 : 0));
    registry.Write("Side", static_cast<DWORD>(side));
    for (int edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge)
        registry.Write(DockedSizeName(edge).c_str(), static_cast<DWORD>(dockedSizes[edge]));
    registry.Write("RectFloat", floatRect);
    return TRUE;
}

void CVaroAppBarWnd::BeginDrag(POINT screen)
{
    GetWindowRect(&dragRect);
    dragging = TRUE;
    // Measured from the window's corner, so that a floating bar keeps
    // its place under the cursor.
    dragStart = {screen.x - dragRect.left, screen.y - dragRect.top};
    if (!docked)
        floatRect = dragRect;
    if (registered) {
        dragStartSide = side;
        if (autoHideActive)
            KillTimer(hideTimer);
    }
    SetCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
}

LRESULT CVaroAppBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (message == CallbackMessage()) {
        switch (wParam) {
        case ABN_STATECHANGE: {
            const UINT_PTR state = Ask(ABM_GETSTATE);
            OnStateChange((state & ABS_AUTOHIDE) != 0, (state & ABS_ALWAYSONTOP) != 0);
            break;
        }
        case ABN_POSCHANGED: OnPosChanged(); break;
        case ABN_FULLSCREENAPP: OnFullScreenApp(lParam != 0); break;
        case ABN_WINDOWARRANGE: OnWindowArrange(); break;
        default: break;
        }
        return 0;
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        const RECT border = GetBorderSizes();
        rect->left += border.left;
        rect->top += border.top + captionHeight;
        rect->right -= border.right;
        rect->bottom -= border.bottom;
        return 0;
    }
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_NCHITTEST:
        return OnNcHitTest(point);
    case WM_ACTIVATE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (registered) {
            Ask(ABM_ACTIVATE);
            if (LOWORD(wParam) == WA_INACTIVE && autoHideActive)
                SetTimer(hideTimer, hideCheckPeriod, nullptr);
        }
        return result;
    }
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (registered)
            Ask(ABM_WINDOWPOSCHANGED);
        return result;
    }
    case WM_MOVE:
    case WM_SIZE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (registered && !inSizeMove && !dragging)
            RedockFromWindow();
        return result;
    }
    case WM_ENTERSIZEMOVE:
        if (registered && !dragging) {
            GetWindowRect(&dockedRect);
            inSizeMove = TRUE;
        }
        return 0;
    case WM_EXITSIZEMOVE: {
        RECT window;
        GetWindowRect(&window);
        if (registered) {
            inSizeMove = FALSE;
            if (!EqualRect(&window, &dockedRect))
                RedockFromWindow();
        } else if (!docked) {
            floatRect = window;
        }
        return 0;
    }
    case WM_SETTINGCHANGE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        SetSide(side);
        return result;
    }
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE:
        if (dragging) {
            POINT screen = point;
            if (message == WM_MOUSEMOVE)
                ClientToScreen(&screen);
            OnMouseMoveWhileDragging(screen);
            return 0;
        }
        if (hidden && autoHideSetting && !(message == WM_MOUSEMOVE && inSizeMove))
            SlideIn();
        break;
    case WM_LBUTTONDOWN: {
        POINT screen = point;
        ClientToScreen(&screen);
        BeginDrag(screen);
        return 0;
    }
    case WM_NCLBUTTONDOWN:
        // The caption is pressed before the button shows down to the hit
        // test: the bar's own drag docks it, the system's move would not.
        if (wParam != HTCAPTION)
            break;
        BeginDrag(point);
        return 0;
    case WM_LBUTTONUP:
        if (dragging) {
            EndDrag();
            return 0;
        }
        break;
    case WM_CANCELMODE:
        if (dragging)
            CancelDrag();
        break;
    case WM_TIMER:
        if (dragging)
            return 0;
        if (wParam == hideTimer) {
            POINT cursor;
            RECT window;
            ::GetCursorPos(&cursor);
            GetWindowRect(&window);
            if (!PtInRect(&window, cursor)) {
                SlideOut();
                KillTimer(hideTimer);
            }
            return 0;
        }
        if (wParam == showTimer) {
            SlideIn();
            KillTimer(showTimer);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (registered)
            Unregister();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
