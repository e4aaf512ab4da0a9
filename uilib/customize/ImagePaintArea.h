#pragma once
// The image editor's drawing grid: every pixel of the image is shown as an
// enlarged cell, and the user draws on the cells with the current tool and
// colour. It edits the caller's bitmap in place; after each change it
// invalidates the preview in its parent so that the real-size picture follows.
//
// Cells: (client width - 2) / image width by (client height - 2) / image
// height pixels, integer quotients, from one pixel inside the client area;
// what is left over at the right and bottom stays background.
#include <windows.h>

#include <array>

#include "classlib/controls/Button.h"
#include "classlib/gdi/GdiHandle.h"

class CImagePaintArea : public CButton
{
public:
    enum PaintMode : int
    {
        PaintPencil = 0,
        PaintFill = 1,
        PaintLine = 2,
        PaintRectangle = 3,
        PaintEllipse = 4,
        PaintPickColor = 5,
    };

    // owner: the dialog whose preview follows the image and whose colour
    // choice a picked colour goes to (the image editor).
    explicit CImagePaintArea(class CVaroImageEditDlg* owner = nullptr);

    // The bitmap to edit (not owned; it must outlive the control or be
    // replaced); sizes the cells for the client area and loads the cursors.
    void AttachBitmap(HBITMAP bitmap);
    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return colour; }
    SIZE GetCellSize() const { return cellSize; }
    // The cell under a client point, clamped to the image.
    POINT CellAt(POINT client) const;
    // A cell's rectangle in client coordinates (grid lines included).
    RECT CellRect(POINT cell) const;

    // Set by the dialog: the tool, and the dialog rectangle redrawn after a change.
    PaintMode paintMode = PaintPencil;
    RECT previewRect = {};

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    DECLARE_MESSAGE_MAP()

private:
    BOOL InGrid(POINT client) const;
    BOOL IsShapeMode() const;
    // Pencil and the end point of the other tools: the cell on the screen and the image pixel.
    void DrawPixel(POINT cell);
    // The shape from the drag's start to the end cell, inverted on the
    // screen: drawing it twice takes it away again.
    void InvertShape(POINT end);
    // The finished tool on the image at the cell: fill, line, rectangle, ellipse or pick.
    void ApplyToImage(POINT cell);
    // Line, rectangle or ellipse from the drag's start to the cell, on the image.
    void DrawShapeOnImage(HDC image, POINT end);
    void ImageChanged();

    CVaroImageEditDlg* owner;
    COLORREF colour = 0;
    SIZE imageSize = {};
    HBITMAP bitmap = nullptr;
    SIZE cellSize = {1, 1};
    std::array<CursorHandle, 6> cursors;
    PenHandle rubberBandPen;
    // The cells where a line, rectangle or ellipse drag started and where it is now.
    BOOL dragging = FALSE;
    POINT dragStart = {};
    POINT dragEnd = {};
    MemoryDcHandle memoryDc;
};
