#include "dialogs/DrawTransparentBitmap.h"

#include "classlib/gdi/Bitmap.h"

namespace {

const COLORREF kTransparentColour = RGB(255, 0, 255);
// Destination AND NOT source: clears what the mask marks.
const DWORD kClearMasked = 0x00220326;

// A memory context holding a new bitmap of the size; false when either
// cannot be made.
bool MakeWorkArea(CDC& dc, CBitmap& bitmap, CDC* pLike, int nWidth, int nHeight, bool bMonochrome)
{
    if (!dc.CreateCompatibleDC(pLike))
        return false;
    const BOOL bMade = bMonochrome ? bitmap.CreateBitmap(nWidth, nHeight, 1, 1, nullptr)
                                   : bitmap.CreateCompatibleBitmap(pLike, nWidth, nHeight);
    return bMade && dc.SelectObject(&bitmap) != nullptr;
}

} // namespace

void DrawTransparentBitmap(CDC* pDC, HBITMAP hBitmap, int x, int y)
{
    BITMAP info = {};
    if (!pDC || !hBitmap || !::GetObjectA(hBitmap, sizeof info, &info))
        return;
    const int nWidth = info.bmWidth, nHeight = info.bmHeight;

    CDC picture;
    if (!picture.CreateCompatibleDC(pDC) || !picture.SelectObject(hBitmap))
        return;
    // The mask is set where the picture is magenta.
    CDC mask, cleared, work;
    CBitmap maskBitmap, clearedBitmap, workBitmap;
    if (!MakeWorkArea(mask, maskBitmap, pDC, nWidth, nHeight, true) ||
        !MakeWorkArea(cleared, clearedBitmap, pDC, nWidth, nHeight, false) ||
        !MakeWorkArea(work, workBitmap, pDC, nWidth, nHeight, false))
        return;
    picture.SetBkColor(kTransparentColour);
    mask.BitBlt(0, 0, nWidth, nHeight, &picture, 0, 0, SRCCOPY);

    // Monochrome sources become colour through these: set bits white.
    for (CDC* pColour : {&cleared, &work}) {
        pColour->SetBkColor(RGB(255, 255, 255));
        pColour->SetTextColor(RGB(0, 0, 0));
    }
    // The picture with its transparent pixels black, on a copy, so that the
    // caller's bitmap keeps its own pixels.
    cleared.BitBlt(0, 0, nWidth, nHeight, &picture, 0, 0, SRCCOPY);
    cleared.BitBlt(0, 0, nWidth, nHeight, &mask, 0, 0, kClearMasked);

    // The background where the picture is transparent, black elsewhere; then
    // the picture on top.
    POINT corners[2] = {{0, 0}, {nWidth, nHeight}};
    pDC->DPtoLP(corners, 2);
    const int nLogicalWidth = corners[1].x - corners[0].x, nLogicalHeight = corners[1].y - corners[0].y;
    ::StretchBlt(work, 0, 0, nWidth, nHeight, *pDC, x, y, nLogicalWidth, nLogicalHeight, SRCCOPY);
    work.BitBlt(0, 0, nWidth, nHeight, &mask, 0, 0, SRCAND);
    work.BitBlt(0, 0, nWidth, nHeight, &cleared, 0, 0, SRCPAINT);
    ::StretchBlt(*pDC, x, y, nLogicalWidth, nLogicalHeight, work, 0, 0, nWidth, nHeight, SRCCOPY);
}
