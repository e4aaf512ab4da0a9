#include "docking/SDCentralGroup.h"

#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "docking/SmartDockingParams.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroSDCentralGroupMarker, CVaroSmartDockingMarker)
IMPLEMENT_DYNCREATE(CVaroSDCentralGroup, CObject)

BEGIN_MESSAGE_MAP(CVaroCentralGroupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF groupHighlight = RGB(65, 112, 202);

void Line(HDC dc, POINT from, POINT to)
{
    ::MoveToEx(dc, from.x, from.y, nullptr);
    ::LineTo(dc, to.x, to.y);
}

} // namespace

// --- Central markers ----------------------------------------------------------------

CVaroSDCentralGroupMarker::~CVaroSDCentralGroupMarker() = default;

void CVaroSDCentralGroupMarker::Init(int markerKind, CVaroSDCentralGroup* owner)
{
    kind = markerKind;
    group = owner;
    CVaroSmartDockingParams& params = CVaroSmartDockingParams::Get();
    LoadImages(params);
    if (builtInImages) {
        params.centralGroupSize = {88, 88};
        params.groupMargin = 9;
    }
    COLORREF base = 0, tone = 0;
    GetVisualManager()->GetSmartDockingBaseGroupColors(base, tone);
    borderColor = base;
    const SIZE image = images.GetImageSize();
    const int c = params.centralGroupSize.cx - image.cx, d = params.centralGroupSize.cy - image.cy;
    switch (kind) {
    case VARO_SD_CENTRAL_LEFT:
        offset = {0, d / 2};
        break;
    case VARO_SD_CENTRAL_RIGHT:
        offset = {c, d / 2};
        break;
    case VARO_SD_CENTRAL_TOP:
        offset = {c / 2, 0};
        break;
    case VARO_SD_CENTRAL_BOTTOM:
        offset = {c / 2, d};
        break;
    default:
        offset = {c / 2, d / 2};
        break;
    }
    DeleteRegion();
    shape = CVaroToolBarImages::CreateRegionFromImage(images.GetImageWell(), params.transparentColor);
    if (shape)
        ::OffsetRgn(shape, offset.x, offset.y);
    RECT box = {};
    if (shape)
        ::GetRgnBox(shape, &box);
    width = box.right - box.left;
    height = box.bottom - box.top;
}

void CVaroSDCentralGroupMarker::DeleteRegion()
{
    FreeShape();
}

void CVaroSDCentralGroupMarker::Highlight(BOOL on)
{
    if (highlighted == on)
        return;
    highlighted = on;
    if (group)
        group->Repaint();
}

BOOL CVaroSDCentralGroupMarker::HitTest(POINT screen) const
{
    if (!enabled || !group || !group->GetWindow() || !::IsWindowVisible(group->GetWindow()) || !shape)
        return FALSE;
    POINT client = screen;
    ::ScreenToClient(group->GetWindow(), &client);
    return ::PtInRegion(shape, client.x, client.y);
}

void CVaroSDCentralGroupMarker::Draw(HDC dc)
{
    const BOOL faded = !highlighted && !builtInImages && images.GetFadedImageWell();
    HBITMAP image = faded ? images.GetFadedImageWell() : images.GetImageWell();
    const SIZE size = images.GetImageSize();
    if (image) {
        MemoryDcHandle source(::CreateCompatibleDC(dc));
        SelectedObject selected(source, image);
        CVaroToolBarImages::TransparentBlt(dc, offset.x, offset.y, size.cx, size.cy, source, 0, 0,
                                           CVaroSmartDockingParams::Get().transparentColor);
    }
    if (!builtInImages || kind == VARO_SD_CENTRE || !shape)
        return;
    RECT box;
    ::GetRgnBox(shape, &box);
    PenHandle pen(::CreatePen(PS_SOLID, 1, highlighted ? groupHighlight : borderColor));
    {
        SelectedObject selected(dc, pen);
        // Open on the side that faces the centre, that side shortened by 7 pixels.
        const LONG l = box.left, t = box.top, r = box.right, b = box.bottom;
        switch (kind) {
        case VARO_SD_CENTRAL_LEFT:
            Line(dc, {r - 7, t}, {l, t});
            Line(dc, {l, t}, {l, b});
            Line(dc, {l, b}, {r - 7, b});
            break;
        case VARO_SD_CENTRAL_RIGHT:
            Line(dc, {l + 7, t}, {r - 1, t});
            Line(dc, {r - 1, t}, {r - 1, b});
            Line(dc, {r - 1, b}, {l + 7, b});
            break;
        case VARO_SD_CENTRAL_TOP:
            Line(dc, {l, b - 7}, {l, t});
            Line(dc, {l, t}, {r, t});
            Line(dc, {r, t}, {r, b - 7});
            break;
        default:
            Line(dc, {l, t + 7}, {l, b - 1});
            Line(dc, {l, b - 1}, {r, b - 1});
            Line(dc, {r, b - 1}, {r, t + 7});
            break;
        }
    }
    const BOOL vertical = kind == VARO_SD_CENTRAL_TOP || kind == VARO_SD_CENTRAL_BOTTOM;
    const COLORREF shades[] = {RGB(198, 198, 198), RGB(206, 206, 206)};
    for (int i = 0; i < 2; ++i) {
        PenHandle shade(::CreatePen(PS_SOLID, 1, shades[i]));
        SelectedObject selected(dc, shade);
        if (vertical)
            Line(dc, {box.left + 1 + i, box.top + 1}, {box.left + 1 + i, box.bottom - 1});
        else
            Line(dc, {box.left + 1, box.top + 1 + i}, {box.right - 1, box.top + 1 + i});
    }
}

// --- The group window --------------------------------------------------------------

void CVaroCentralGroupWnd::OnPaint()
{
    CPaintDC paint(this);
    if (!group)
        return;
    RECT client;
    GetClientRect(&client);
    MemoryDcHandle memory(::CreateCompatibleDC(paint));
    BitmapHandle bitmap(::CreateCompatibleBitmap(paint, client.right, client.bottom));
    if (!memory || !bitmap)
        return;
    SelectedObject selected(memory, bitmap);
    const CVaroSmartDockingParams& params = CVaroSmartDockingParams::Get();
    if (group->IsLayered()) {
        BrushHandle key(::CreateSolidBrush(params.transparentColor));
        ::FillRect(memory, &client, key);
    }
    COLORREF fill = params.groupFillColor, border = params.groupBorderColor;
    if (fill == static_cast<COLORREF>(-1) || border == static_cast<COLORREF>(-1)) {
        COLORREF base = 0, tone = 0;
        GetVisualManager()->GetSmartDockingBaseGroupColors(base, tone);
        if (fill == static_cast<COLORREF>(-1))
            fill = tone;
        if (border == static_cast<COLORREF>(-1))
            border = base;
    }
    CVaroSDCentralGroupMarker* centre = group->GetMarker(VARO_SD_CENTRE);
    if (group->IsCentreOffered() && centre->IsEnabled() && centre->IsHighlighted() && !params.markerImages[0])
        border = groupHighlight;
    BrushHandle fillBrush(::CreateSolidBrush(fill)), borderBrush(::CreateSolidBrush(border));
    ::FillRgn(memory, group->GetRegion(), fillBrush);
    ::FrameRgn(memory, group->GetRegion(), borderBrush, 1, 1);
    for (int index = VARO_SD_CENTRAL_LEFT; index <= VARO_SD_CENTRE; ++index) {
        CVaroSDCentralGroupMarker* marker = group->GetMarker(index);
        if (marker->IsEnabled() && (index != VARO_SD_CENTRE || group->IsCentreOffered()))
            marker->Draw(memory);
    }
    ::BitBlt(paint, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
}

// --- The group ---------------------------------------------------------------------

CVaroSDCentralGroup::CVaroSDCentralGroup()
{
    window.group = this;
}

CVaroSDCentralGroup::~CVaroSDCentralGroup()
{
    Destroy();
}

CVaroSDCentralGroupMarker* CVaroSDCentralGroup::GetMarker(int index)
{
    if (index < VARO_SD_CENTRAL_LEFT || index > VARO_SD_CENTRE)
        return nullptr;
    return &markers[index - VARO_SD_CENTRAL_LEFT];
}

BOOL CVaroSDCentralGroup::Create(CWnd* parent)
{
    if (created)
        return TRUE;
    for (int index = VARO_SD_CENTRAL_LEFT; index <= VARO_SD_CENTRE; ++index)
        GetMarker(index)->Init(index, this);
    if (region)
        ::DeleteObject(region);
    region = ::CreateRectRgn(0, 0, 0, 0);
    for (CVaroSDCentralGroupMarker& marker : markers)
        if (marker.GetRegion())
            ::CombineRgn(region, region, marker.GetRegion(), RGN_OR);
    // The markers stand on a diamond whose corners lie the margin inside their box.
    RECT box;
    ::GetRgnBox(region, &box);
    const int margin = CVaroSmartDockingParams::Get().groupMargin;
    InflateRect(&box, -margin, -margin);
    const POINT diamond[] = {{box.left, (box.top + box.bottom) / 2},
                             {(box.left + box.right) / 2, box.bottom},
                             {box.right, (box.top + box.bottom) / 2},
                             {(box.left + box.right) / 2, box.top}};
    RegionHandle polygon(::CreatePolygonRgn(diamond, 4, WINDING));
    ::CombineRgn(region, region, polygon, RGN_OR);
    ::GetRgnBox(region, &box);

    layered = uiGlobals.setLayeredWindowAttributes != nullptr;
    const DWORD exStyle = WS_EX_TOPMOST | (layered ? WS_EX_LAYERED : 0);
    if (!window.CreateEx(exStyle, VaroMarkerWindowClass().c_str(), "", WS_POPUP, box.left, box.top,
                         box.right - box.left, box.bottom - box.top, parent ? parent->m_hWnd : nullptr, nullptr))
        return FALSE;
    if (layered) {
        uiGlobals.SetLayeredWindowAttributes(window.m_hWnd, CVaroSmartDockingParams::Get().transparentColor, 0,
                                             LWA_COLORKEY);
    } else {
        HRGN windowRegion = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(windowRegion, region, nullptr, RGN_COPY);
        ::SetWindowRgn(window.m_hWnd, windowRegion, FALSE);
    }
    created = TRUE;
    return TRUE;
}

void CVaroSDCentralGroup::Destroy()
{
    for (CVaroSDCentralGroupMarker& marker : markers)
        marker.DeleteRegion();
    if (window.m_hWnd)
        window.DestroyWindow();
    if (region)
        ::DeleteObject(region);
    region = nullptr;
    created = FALSE;
}

void CVaroSDCentralGroup::Show(BOOL show)
{
    if (window.m_hWnd)
        window.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CVaroSDCentralGroup::ShowAt(const RECT& rect, int centre)
{
    if ((centre == 0 || centre == 1) && centre != centreOffered) {
        centreOffered = centre;
        Repaint();
    }
    if (!window.m_hWnd)
        return FALSE;
    RECT client, current;
    window.GetClientRect(&client);
    window.GetWindowRect(&current);
    const int x = (rect.left + rect.right - client.right) >> 1;
    const int y = (rect.top + rect.bottom - client.bottom) >> 1;
    if (x == current.left && y == current.top)
        return FALSE;
    window.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void CVaroSDCentralGroup::Repaint()
{
    if (window.m_hWnd)
        window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
