#include "customize/ImagePaintArea.h"

#include <algorithm>

#include "classlib/gdi/DC.h"
#include "customize/ImageEditDlg.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/PaintHelpers.h"
#include "theme/ToolBarImages.h"
#include "theme/UiLibResources.h"

BEGIN_MESSAGE_MAP(CImagePaintArea, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The cursor of each paint mode, in mode order.
constexpr UINT modeCursors[] = {IDC_VARO_PENCIL_TOOL, IDC_VARO_FILL_TOOL,    IDC_VARO_LINE_TOOL,
                                IDC_VARO_RECTANGLE_TOOL, IDC_VARO_ELLIPSE_TOOL, IDC_VARO_EYEDROPPER};

POINT CellCentre(const RECT& cell)
{
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

} // namespace

CImagePaintArea::CImagePaintArea(CVaroImageEditDlg* dialog) : owner(dialog), memoryDc(CreateCompatibleDC(nullptr))
{
}

void CImagePaintArea::AttachBitmap(HBITMAP image)
{
    bitmap = image;
    BITMAP info = {};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) {
        bitmap = nullptr;
        imageSize = {};
        return;
    }
    imageSize = {info.bmWidth, info.bmHeight};
    RECT client = {};
    GetClientRect(&client);
    cellSize = {std::max<LONG>(1, (client.right - 2) / imageSize.cx), std::max<LONG>(1, (client.bottom - 2) / imageSize.cy)};
    rubberBandPen.Reset(CreatePen(PS_SOLID, std::min(cellSize.cx, cellSize.cy), uiGlobals.colorButtonText));
    CVaroLocalResource scope;
    for (size_t mode = 0; mode < cursors.size(); ++mode)
        cursors[mode].Reset(static_cast<HCURSOR>(
            LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(modeCursors[mode]), IMAGE_CURSOR, 0, 0, 0)));
}

void CImagePaintArea::SetColor(COLORREF newColour)
{
    colour = newColour;
}

POINT CImagePaintArea::CellAt(POINT client) const
{
    const LONG x = (client.x - 1) / cellSize.cx;
    const LONG y = (client.y - 1) / cellSize.cy;
    return {std::clamp<LONG>(x, 0, std::max<LONG>(0, imageSize.cx - 1)),
            std::clamp<LONG>(y, 0, std::max<LONG>(0, imageSize.cy - 1))};
}

RECT CImagePaintArea::CellRect(POINT cell) const
{
    const LONG left = 1 + cell.x * cellSize.cx;
    const LONG top = 1 + cell.y * cellSize.cy;
    return {left, top, left + cellSize.cx, top + cellSize.cy};
}

BOOL CImagePaintArea::InGrid(POINT client) const
{
    return bitmap && client.x >= 1 && client.y >= 1 && client.x < 1 + imageSize.cx * cellSize.cx &&
           client.y < 1 + imageSize.cy * cellSize.cy;
}

BOOL CImagePaintArea::IsShapeMode() const
{
    return paintMode == PaintLine || paintMode == PaintRectangle || paintMode == PaintEllipse;
}

void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT item)
{
    const HDC dc = item->hDC;
    const RECT client = item->rcItem;
    FillRect(dc, &client, uiGlobals.brushButtonFace);
    if (!bitmap)
        return;
    const LONG gridRight = 1 + imageSize.cx * cellSize.cx;
    const LONG gridBottom = 1 + imageSize.cy * cellSize.cy;
    Draw3dRect(dc, RECT{0, 0, gridRight + 1, gridBottom + 1}, uiGlobals.colorButtonDarkShadow,
               uiGlobals.colorButtonHighlight);
    for (LONG x = 1; x < imageSize.cx; ++x)
        FillSolidRect(dc, 1 + x * cellSize.cx, 1, 1, gridBottom - 1, uiGlobals.colorButtonShadow);
    for (LONG y = 1; y < imageSize.cy; ++y)
        FillSolidRect(dc, 1, 1 + y * cellSize.cy, gridRight - 1, 1, uiGlobals.colorButtonShadow);

    SelectedObject image(memoryDc, bitmap);
    for (LONG y = 0; y < imageSize.cy; ++y)
        for (LONG x = 0; x < imageSize.cx; ++x) {
            const COLORREF pixel = GetPixel(memoryDc, x, y);
            if (pixel != CLR_INVALID)
                FillSolidRect(dc, Inflated(CellRect({x, y}), -1, -1), CVaroToolBarImages::MapFromSysColor(pixel));
        }
}

void CImagePaintArea::DrawPixel(POINT cell)
{
    {
        const HDC screen = ::GetDC(m_hWnd);
        FillSolidRect(screen, Inflated(CellRect(cell), -1, -1), colour);
        ::ReleaseDC(m_hWnd, screen);
    }
    // A colour the system scheme stands for is stored as the scheme shows it now.
    SelectedObject image(memoryDc, bitmap);
    SetPixel(memoryDc, cell.x, cell.y, CVaroToolBarImages::MapToSysColor(colour));
    ImageChanged();
}

void CImagePaintArea::ImageChanged()
{
    if (CWnd* parent = GetParent())
        parent->InvalidateRect(&previewRect);
}

void CImagePaintArea::InvertShape(POINT end)
{
    const HDC dc = ::GetDC(m_hWnd);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 1, 1, 1 + imageSize.cx * cellSize.cx, 1 + imageSize.cy * cellSize.cy);
    SetROP2(dc, R2_NOT);
    SelectObject(dc, rubberBandPen.Get());
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    const POINT from = CellCentre(CellRect(dragStart));
    const POINT to = CellCentre(CellRect(end));
    switch (paintMode) {
    case PaintLine:
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
        break;
    case PaintRectangle:
        Rectangle(dc, std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
        break;
    case PaintEllipse:
        Ellipse(dc, std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
        break;
    default:
        break;
    }
    RestoreDC(dc, saved);
    ::ReleaseDC(m_hWnd, dc);
}

void CImagePaintArea::OnLButtonDown(UINT, CPoint point)
{
    if (!InGrid(point))
        return;
    const POINT cell = CellAt(point);
    if (paintMode == PaintPencil) {
        DrawPixel(cell);
    } else if (IsShapeMode()) {
        dragging = TRUE;
        dragStart = dragEnd = cell;
        InvertShape(dragEnd);
    }
    SetCapture();
}

void CImagePaintArea::OnMouseMove(UINT flags, CPoint point)
{
    if (!(flags & MK_LBUTTON) || ::GetCapture() != m_hWnd || !bitmap)
        return;
    RECT client;
    GetClientRect(&client);
    const POINT clamped = {std::clamp<LONG>(point.x, 0, client.right - 1), std::clamp<LONG>(point.y, 0, client.bottom - 1)};
    const POINT cell = CellAt(clamped);
    if (paintMode == PaintPencil) {
        DrawPixel(cell);
    } else if (dragging && (cell.x != dragEnd.x || cell.y != dragEnd.y)) {
        InvertShape(dragEnd);
        dragEnd = cell;
        InvertShape(dragEnd);
    }
}

void CImagePaintArea::OnLButtonUp(UINT, CPoint point)
{
    if (::GetCapture() != m_hWnd)
        return;
    ReleaseCapture();
    RECT client;
    GetClientRect(&client);
    const POINT clamped = {std::clamp<LONG>(point.x, 0, client.right - 1), std::clamp<LONG>(point.y, 0, client.bottom - 1)};
    ApplyToImage(dragging ? dragEnd : CellAt(clamped));
    dragging = FALSE;
    Invalidate();
    ImageChanged();
}

void CImagePaintArea::ApplyToImage(POINT cell)
{
    if (!bitmap)
        return;
    if (paintMode == PaintPickColor) {
        COLORREF picked;
        {
            SelectedObject image(memoryDc, bitmap);
            picked = GetPixel(memoryDc, cell.x, cell.y);
        }
        if (owner && picked != CLR_INVALID)
            owner->UsePickedColor(picked);
        return;
    }
    // A click without a drag sets the one pixel, whatever the tool.
    if (paintMode == PaintPencil || (IsShapeMode() && cell.x == dragStart.x && cell.y == dragStart.y)) {
        DrawPixel(cell);
        return;
    }
    SelectedObject image(memoryDc, bitmap);
    PenHandle pen(CreatePen(PS_SOLID, 1, colour));
    SelectedObject selectedPen(memoryDc, pen);
    SelectedObject hollow(memoryDc, GetStockObject(HOLLOW_BRUSH));
    if (paintMode == PaintFill) {
        BrushHandle brush(CreateSolidBrush(colour));
        SelectedObject selectedBrush(memoryDc, brush);
        ExtFloodFill(memoryDc, cell.x, cell.y, GetPixel(memoryDc, cell.x, cell.y), FLOODFILLSURFACE);
        return;
    }
    DrawShapeOnImage(memoryDc, cell);
}

void CImagePaintArea::DrawShapeOnImage(HDC image, POINT end)
{
    if (paintMode == PaintLine) {
        // GDI leaves a line's last pixel out; the user's end cell belongs to the line.
        MoveToEx(image, dragStart.x, dragStart.y, nullptr);
        LineTo(image, end.x, end.y);
        SetPixel(image, end.x, end.y, colour);
        return;
    }
    // Both end cells belong to the shape: the larger end grows by a cell
    // wherever the drag moved, as GDI leaves the right and bottom edge out.
    RECT shape = {std::min(dragStart.x, end.x), std::min(dragStart.y, end.y), std::max(dragStart.x, end.x),
                  std::max(dragStart.y, end.y)};
    if (dragStart.x != end.x)
        ++shape.right;
    if (dragStart.y != end.y)
        ++shape.bottom;
    if (paintMode == PaintRectangle)
        Rectangle(image, shape.left, shape.top, shape.right, shape.bottom);
    else
        Ellipse(image, shape.left, shape.top, shape.right, shape.bottom);
}

void CImagePaintArea::OnCancelMode()
{
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    dragging = FALSE;
    Invalidate();
}

BOOL CImagePaintArea::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    const HCURSOR cursor = cursors[std::clamp<int>(paintMode, 0, PaintPickColor)].Get();
    if (hitTest == HTCLIENT && InGrid(point) && cursor) {
        ::SetCursor(cursor);
        return TRUE;
    }
    return CButton::OnSetCursor(window, hitTest, message);
}
