#include "DemoPictures.h"

#include "classlib/gdi/GdiHandle.h"
#include "theme/ToolBarImages.h"

namespace {

constexpr COLORREF transparentGrey = RGB(192, 192, 192);

COLORREF PictureColour(int index)
{
    static const COLORREF colours[] = {RGB(200, 40, 40),  RGB(40, 150, 40),  RGB(40, 70, 200),  RGB(220, 150, 0),
                                       RGB(130, 40, 170), RGB(0, 150, 160),  RGB(180, 90, 40),  RGB(90, 90, 90)};
    return colours[index % 8];
}

} // namespace

HBITMAP MakePictureStrip(int side, int count)
{
    const HDC screen = GetDC(nullptr);
    const HBITMAP strip = CreateCompatibleBitmap(screen, side * count, side);
    ReleaseDC(nullptr, screen);
    if (!strip)
        return nullptr;
    MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    const SelectedObject selected(dc, strip);
    const RECT all = {0, 0, side * count, side};
    BrushHandle grey(CreateSolidBrush(transparentGrey));
    FillRect(dc, &all, grey);
    const int inset = side / 8;
    for (int i = 0; i < count; ++i) {
        BrushHandle fill(CreateSolidBrush(PictureColour(i)));
        const SelectedObject brush(dc, fill), pen(dc, GetStockObject(BLACK_PEN));
        const int left = i * side + inset, right = (i + 1) * side - inset;
        if (i % 3 == 0)
            Ellipse(dc, left, inset, right, side - inset);
        else if (i % 3 == 1)
            Rectangle(dc, left, inset, right, side - inset);
        else {
            const POINT triangle[] = {{(left + right) / 2, inset}, {right, side - inset}, {left, side - inset}};
            Polygon(dc, triangle, 3);
        }
    }
    return strip;
}

void LoadPictureStrip(CVaroToolBarImages& images, int side, int count)
{
    images.Clear();
    images.SetImageSize({side, side});
    images.SetTransparentColor(transparentGrey);
    if (HBITMAP strip = MakePictureStrip(side, count)) {
        images.AddImage(strip);
        DeleteObject(strip);
    }
}
