#include "docking/SmartDockingMarker.h"

#include <string>

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "docking/BaseControlBar.h"
#include "docking/SmartDockingParams.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroSmartDockingMarker, CObject)

BEGIN_MESSAGE_MAP(CVaroMarkerBmpWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// The highlight of markers and of the central group's frame.
constexpr COLORREF highlightColor = RGB(65, 112, 202);

// Which of the five images (left, right, top, bottom, centre) a marker kind shows.
int ImageOf(int kind)
{
    return kind == VARO_SD_CENTRE ? 4 : kind % 4;
}

UINT BuiltInImage(int image)
{
    static const UINT ids[] = {IDB_VARO_SD_LEFT, IDB_VARO_SD_RIGHT, IDB_VARO_SD_TOP, IDB_VARO_SD_BOTTOM,
                               IDB_VARO_SD_CENTRE};
    return ids[image];
}

} // namespace

DWORD VaroMarkerSide(int kind)
{
    switch (kind) {
    case VARO_SD_LEFT:
    case VARO_SD_CENTRAL_LEFT:
        return VARO_CBRS_ALIGN_LEFT;
    case VARO_SD_RIGHT:
    case VARO_SD_CENTRAL_RIGHT:
        return VARO_CBRS_ALIGN_RIGHT;
    case VARO_SD_TOP:
    case VARO_SD_CENTRAL_TOP:
        return VARO_CBRS_ALIGN_TOP;
    case VARO_SD_BOTTOM:
    case VARO_SD_CENTRAL_BOTTOM:
        return VARO_CBRS_ALIGN_BOTTOM;
    default:
        return 0;
    }
}

// --- The bitmap window ----------------------------------------------------------

BOOL CVaroMarkerBmpWnd::Create(const RECT& rect, HBITMAP image, CWnd* parent, BOOL builtIn, BOOL isVertical,
                               BOOL layered, HRGN shape, COLORREF transparent)
{
    bitmap = image;
    builtInImages = builtIn;
    vertical = isVertical;
    const std::string& className = VaroMarkerWindowClass();
    const DWORD exStyle = WS_EX_TOPMOST | (layered ? WS_EX_LAYERED : 0);
    if (!CWnd::CreateEx(exStyle, className.c_str(), "", WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, nullptr))
        return FALSE;
    if (layered) {
        uiGlobals.SetLayeredWindowAttributes(m_hWnd, transparent, 0, LWA_COLORKEY);
    } else if (shape) {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(region, shape, nullptr, RGN_COPY);
        // The window owns its region from here on.
        ::SetWindowRgn(m_hWnd, region, FALSE);
    }
    COLORREF base = 0, tone = 0;
    GetVisualManager()->GetSmartDockingBaseGroupColors(base, tone);
    frameColor = base;
    return TRUE;
}

void CVaroMarkerBmpWnd::Highlight(BOOL on)
{
    highlighted = on;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVaroMarkerBmpWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    if (bitmap)
        ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 0, 0, client.right, client.bottom,
                     DST_BITMAP);
    if (!builtInImages)
        return;
    BrushHandle frame(::CreateSolidBrush(highlighted ? highlightColor : frameColor));
    ::FrameRect(dc, &client, frame);
    // Two shading lines one pixel inside the frame, along the left edge of
    // the top and bottom markers and along the top edge of the others.
    const COLORREF shades[] = {RGB(198, 198, 198), RGB(206, 206, 206)};
    for (int i = 0; i < 2; ++i) {
        PenHandle pen(::CreatePen(PS_SOLID, 1, shades[i]));
        SelectedObject selected(dc, pen);
        if (vertical) {
            ::MoveToEx(dc, 1 + i, 1, nullptr);
            ::LineTo(dc, 1 + i, client.bottom - 1);
        } else {
            ::MoveToEx(dc, 1, 1 + i, nullptr);
            ::LineTo(dc, client.right - 1, 1 + i);
        }
    }
}

// --- The marker -------------------------------------------------------------------

CVaroSmartDockingMarker::~CVaroSmartDockingMarker()
{
    DestroyWindow();
    FreeShape();
}

void CVaroSmartDockingMarker::FreeShape()
{
    if (shape)
        ::DeleteObject(shape);
    shape = nullptr;
}

void CVaroSmartDockingMarker::LoadImages(const CVaroSmartDockingParams& params)
{
    images.Clear();
    if (kind < 0 || kind > VARO_SD_CENTRE)
        return;
    const int image = ImageOf(kind);
    UINT id = params.markerImages[image];
    builtInImages = id == 0;
    if (builtInImages)
        id = BuiltInImage(image);
    {
        CVaroLocalResource scope;
        images.Load(id);
    }
    images.SetSingleImage();
    if (images.GetTransparentColor() != params.transparentColor) {
        images.SetTransparentColor(params.transparentColor);
        images.CreateFadedOrDisabledImage(FALSE);
        images.CreateFadedOrDisabledImage(TRUE);
    }
    if (!builtInImages && params.markerBaseColor != static_cast<COLORREF>(-1) &&
        params.markerToneColor != static_cast<COLORREF>(-1))
        images.AdaptColors(params.markerBaseColor, params.markerToneColor);
    if (window.m_hWnd) {
        window.bitmap = ShownImage(highlighted);
        if (layered)
            uiGlobals.SetLayeredWindowAttributes(window.m_hWnd, params.transparentColor, 0, LWA_COLORKEY);
    }
}

HBITMAP CVaroSmartDockingMarker::ShownImage(BOOL highlight) const
{
    // Custom images light up when highlighted; otherwise the faded image shows when there is one.
    HBITMAP faded = images.GetFadedImageWell();
    if (faded && !(highlight && !builtInImages))
        return faded;
    return images.GetImageWell();
}

const std::string& VaroMarkerWindowClass()
{
    static const std::string name = [] {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_SAVEBITS | CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = AfxGetInstanceHandle();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = "VaroSmartDockingMarker";
        if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return std::string();
        return std::string(windowClass.lpszClassName);
    }();
    return name;
}

BOOL CVaroSmartDockingMarker::Create(int markerKind, CWnd* parent)
{
    kind = markerKind;
    const CVaroSmartDockingParams& params = CVaroSmartDockingParams::Get();
    LoadImages(params);
    FreeShape();
    shape = CVaroToolBarImages::CreateRegionFromImage(images.GetImageWell(), params.transparentColor);
    RECT box = {};
    if (shape)
        ::GetRgnBox(shape, &box);
    width = box.right - box.left;
    height = box.bottom - box.top;
    layered = uiGlobals.setLayeredWindowAttributes != nullptr;
    const BOOL vertical = kind == VARO_SD_TOP || kind == VARO_SD_BOTTOM;
    return window.Create(box, ShownImage(FALSE), parent, builtInImages, vertical, layered, shape,
                         params.transparentColor);
}

void CVaroSmartDockingMarker::DestroyWindow()
{
    if (window.m_hWnd)
        window.DestroyWindow();
}

void CVaroSmartDockingMarker::Show(BOOL show)
{
    if (window.m_hWnd)
        window.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVaroSmartDockingMarker::Place(const RECT& outer)
{
    if (!window.m_hWnd)
        return;
    int x = 0, y = 0;
    switch (kind) {
    case VARO_SD_LEFT:
        x = outer.left + 16;
        y = ((outer.top + outer.bottom) >> 1) - (height >> 1);
        break;
    case VARO_SD_RIGHT:
        x = outer.right - width - 16;
        y = ((outer.top + outer.bottom) >> 1) - (height >> 1);
        break;
    case VARO_SD_TOP:
        x = ((outer.left + outer.right) >> 1) - (width >> 1);
        y = outer.top + 16;
        break;
    default:
        x = ((outer.left + outer.right) >> 1) - (width >> 1);
        y = outer.bottom - height - 16;
        break;
    }
    window.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CVaroSmartDockingMarker::Highlight(BOOL on)
{
    if (highlighted == on)
        return;
    highlighted = on;
    window.bitmap = ShownImage(on);
    window.Highlight(on);
}

BOOL CVaroSmartDockingMarker::HitTest(POINT screen) const
{
    if (!window.m_hWnd || !window.IsWindowVisible())
        return FALSE;
    POINT client = screen;
    window.ScreenToClient(&client);
    if (layered)
        return shape && ::PtInRegion(shape, client.x, client.y);
    RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
    return ::GetWindowRgn(window.m_hWnd, region) != ERROR && ::PtInRegion(region, client.x, client.y);
}
