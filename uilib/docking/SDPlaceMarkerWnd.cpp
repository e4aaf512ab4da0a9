#include "docking/SDPlaceMarkerWnd.h"

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "docking/SmartDockingParams.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"

BEGIN_MESSAGE_MAP(CVaroSDPlaceMarkerWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// The preview's share of opacity when it blends over the frame.
constexpr BYTE previewAlpha = 100;

} // namespace

BOOL CVaroSDPlaceMarkerWnd::Create(CWnd* frameWindow)
{
    frame = frameWindow;
    systemColor = CVaroSmartDockingParams::Get().systemColorForPreview;
    layered = uiGlobals.setLayeredWindowAttributes != nullptr && uiGlobals.bitsPerPixel > 8;
    const std::string className = uiGlobals.RegisterWindowClass("VaroPlaceMarker");
    if (!CWnd::CreateEx(layered ? WS_EX_LAYERED : 0, className.c_str(), "", WS_POPUP, 0, 0, 0, 0,
                        frameWindow ? frameWindow->m_hWnd : nullptr, nullptr))
        return FALSE;
    if (layered)
        uiGlobals.SetLayeredWindowAttributes(m_hWnd, 0, previewAlpha, LWA_ALPHA);
    return TRUE;
}

COLORREF CVaroSDPlaceMarkerWnd::PreviewColor() const
{
    return systemColor ? GetSysColor(COLOR_ACTIVECAPTION) : RGB(47, 103, 190);
}

void CVaroSDPlaceMarkerWnd::Place(const RECT& rect, HRGN region)
{
    ShowWindow(SW_HIDE);
    // The window owns the region it is given; null removes a tab shape.
    ::SetWindowRgn(m_hWnd, region, FALSE);
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    shown = TRUE;
}

void CVaroSDPlaceMarkerWnd::ShowPlace(const RECT& rect)
{
    if (!m_hWnd || (shown && !tabShaped && EqualRect(&rect, &shownRect)))
        return;
    tabShaped = FALSE;
    SetRectEmpty(&tabRect);
    shownRect = rect;
    Place(rect, nullptr);
}

void CVaroSDPlaceMarkerWnd::ShowTabbedPlace(const RECT& body, const RECT& tab)
{
    if (!m_hWnd || (shown && tabShaped && EqualRect(&body, &shownRect) && EqualRect(&tab, &tabRect)))
        return;
    const int width = body.right - body.left, height = body.bottom - body.top;
    HRGN region = ::CreateRectRgn(0, 0, width, height);
    RegionHandle tabRegion(::CreateRectRgnIndirect(&tab));
    ::CombineRgn(region, region, tabRegion, RGN_OR);
    shownRect = body;
    tabRect = tab;
    tabShaped = TRUE;
    Place({body.left, body.top, body.right, body.bottom + (tab.bottom - tab.top)}, region);
}

void CVaroSDPlaceMarkerWnd::Hide()
{
    if (!shown)
        return;
    ShowWindow(SW_HIDE);
    shown = FALSE;
    tabShaped = FALSE;
    // What the preview covered repaints at once.
    if (frame && frame->m_hWnd)
        frame->UpdateWindow();
    if (dragged && dragged->m_hWnd)
        dragged->UpdateWindow();
    SetRectEmpty(&shownRect);
    SetRectEmpty(&tabRect);
}

void CVaroSDPlaceMarkerWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const COLORREF color = PreviewColor();
    if (layered) {
        BrushHandle brush(::CreateSolidBrush(CVaroDrawManager::ScaleColorPercent(color, 105)));
        ::FillRect(dc, &client, brush);
        return;
    }
    const COLORREF inverted = RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
    BrushHandle brush(::CreateSolidBrush(CVaroDrawManager::ScaleColorPercent(inverted, 50)));
    SelectedObject selected(dc, brush);
    ::PatBlt(dc, 0, 0, client.right, client.bottom, PATINVERT);
}
