#include "ribbon/RibbonKeyTip.h"

#include <string>

#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/PopupMenu.h"
#include "ribbon/RibbonBaseElement.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroRibbonKeyTip, CWnd)

BEGIN_MESSAGE_MAP(CVaroRibbonKeyTip, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Registered once per process.
const char* KeyTipClass()
{
    static const std::string name = [] {
        const char* className = "VaroRibbonKeyTip";
        HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSA known = {};
        if (!GetClassInfoA(instance, className, &known)) {
            WNDCLASSA registered = {};
            registered.style = CS_SAVEBITS;
            registered.lpfnWndProc = ::DefWindowProcA;
            registered.hInstance = instance;
            registered.hCursor = LoadCursor(nullptr, IDC_ARROW);
            registered.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            registered.lpszClassName = className;
            RegisterClassA(&registered);
        }
        return std::string(className);
    }();
    return name.c_str();
}

} // namespace

CVaroRibbonKeyTip::CVaroRibbonKeyTip(CVaroBaseRibbonElement* element, BOOL menuKey)
    : element(element), menuKey(menuKey)
{
}

BOOL CVaroRibbonKeyTip::Show()
{
    if (GetSafeHwnd()) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }
    return CreateTip();
}

BOOL CVaroRibbonKeyTip::CreateTip()
{
    CWnd* host = element->GetParentWnd();
    if (!host || !host->GetSafeHwnd())
        return FALSE;
    RECT place;
    {
        CClientDC screen(nullptr);
        const SelectedObject font(screen, uiGlobals.fontRegular);
        place = element->PlaceKeyTip(screen, menuKey);
    }
    if (IsRectEmpty(&place))
        return FALSE;
    host->ClientToScreen(&place);
    DWORD extended = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    const BOOL layered = element->IsDisabled() && GetVisualManager()->IsLayeredRibbonKeyTip();
    if (layered)
        extended |= WS_EX_LAYERED;
    if (!CreateEx(extended, KeyTipClass(), "", WS_POPUP, place, nullptr, 0))
        return FALSE;
    screenRect = place;
    if (layered)
        uiGlobals.SetLayeredWindowAttributes(m_hWnd, 0, 128, LWA_ALPHA);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CVaroRibbonKeyTip::Hide()
{
    if (!GetSafeHwnd() || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    if (CVaroPopupMenu::GetActivePopup())
        CVaroPopupMenu::UpdateAllShadows(&screenRect);
}

void CVaroRibbonKeyTip::OnPaint()
{
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    CVaroMemDC buffer(paint.GetSafeHdc(), m_hWnd);
    const HDC dc = buffer.GetDC();
    const SelectedObject font(dc, uiGlobals.fontRegular);
    SetBkMode(dc, TRANSPARENT);
    element->DrawKeyTip(dc, client, menuKey);
}

void CVaroRibbonKeyTip::OnDestroy()
{
    Hide();
    CWnd::OnDestroy();
}
