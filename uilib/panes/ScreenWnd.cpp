#include "panes/ScreenWnd.h"

#include "classlib/gdi/DC.h"
#include "panes/ColorDialog.h"

IMPLEMENT_DYNAMIC(CScreenWnd, CWnd)

BEGIN_MESSAGE_MAP(CScreenWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr const char* className = "VaroColorScreen";

} // namespace

BOOL CScreenWnd::Create(HCURSOR cursor)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA known = {};
    if (!GetClassInfoA(instance, className, &known)) {
        WNDCLASSA registered = {};
        registered.style = CS_SAVEBITS;
        registered.lpfnWndProc = ::DefWindowProcA;
        registered.hInstance = instance;
        registered.hCursor = cursor;
        registered.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        registered.lpszClassName = className;
        if (!RegisterClassA(&registered))
            return FALSE;
    }
    RECT desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    return CreateEx(WS_EX_TOOLWINDOW, className, "", WS_POPUP | WS_VISIBLE, desktop.left, desktop.top,
                    desktop.right - desktop.left, desktop.bottom - desktop.top, nullptr, nullptr);
}

void CScreenWnd::Forward(UINT message, UINT flags, POINT point)
{
    if (!dialog || !dialog->m_hWnd)
        return;
    MapWindowPoints(dialog, &point, 1);
    dialog->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

void CScreenWnd::OnMouseMove(UINT flags, CPoint point)
{
    Forward(WM_MOUSEMOVE, flags, point);
}

void CScreenWnd::OnLButtonDown(UINT flags, CPoint point)
{
    Forward(WM_LBUTTONDOWN, flags, point);
}
