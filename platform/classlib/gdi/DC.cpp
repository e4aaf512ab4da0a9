#include "classlib/gdi/DC.h"

#include "classlib/gdi/Bitmap.h"
#include "classlib/gdi/Brush.h"
#include "classlib/gdi/Font.h"
#include "classlib/gdi/HandleMap.h"
#include "classlib/gdi/Palette.h"
#include "classlib/gdi/Pen.h"
#include "classlib/gdi/Rgn.h"
#include "classlib/windows/Wnd.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

CDC* MakeTemporary(HDC) { return new CDC; }
void SetHandle(CDC* dc, HDC hDC) { dc->m_hDC = hDC; }

CGdiHandleMap<CDC, HDC>& DcMap()
{
    return AfxThreadHandleMap<CGdiHandleMap<CDC, HDC>>(MakeTemporary, SetHandle);
}

HBRUSH BrushHandle(CBrush* pBrush)
{
    return pBrush != nullptr ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr;
}

// Calls a GDI function that hands a POINT or SIZE back through its last
// argument and returns that value; zero when the call fails.
template <class Out, class... Parameters, class... Arguments>
Out Received(BOOL(WINAPI* function)(Parameters...), Arguments... arguments)
{
    Out out = {0, 0};
    function(arguments..., &out);
    return out;
}

// Sizes are distances: map both ends and take the difference.
void MapSize(HDC hDC, LPSIZE lpSize, BOOL(WINAPI* map)(HDC, LPPOINT, int))
{
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    map(hDC, points, 2);
    lpSize->cx = points[1].x - points[0].x;
    lpSize->cy = points[1].y - points[0].y;
}

} // namespace

CDC::~CDC()
{
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return DcMap().FromHandle(hDC);
}

void CDC::DeleteTempMap()
{
    DcMap().DeleteTemporaries();
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    DcMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != nullptr)
        DcMap().RemovePermanent(hDC, this);
    m_hDC = nullptr;
    m_hOriginalPen = m_hOriginalBrush = m_hOriginalFont = m_hOriginalBitmap = m_hOriginalPalette = nullptr;
    return hDC;
}

HDC CDC::DetachRestored()
{
    RestoreOriginalObjects();
    return Detach();
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(DetachRestored());
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC hDC = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
    if (hDC == nullptr)
        return FALSE;
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    return TRUE;
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    HDC hDC = ::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData));
    if (hDC == nullptr)
        return FALSE;
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    return TRUE;
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    return ::RestoreDC(m_hDC, nSavedDC);
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hDC, nIndex);
}

// ---- selection ----

void CDC::RememberOriginal(HGDIOBJ hPrevious, DWORD objectType)
{
    HGDIOBJ* slot = nullptr;
    switch (objectType) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        slot = &m_hOriginalPen;
        break;
    case OBJ_BRUSH:
        slot = &m_hOriginalBrush;
        break;
    case OBJ_FONT:
        slot = &m_hOriginalFont;
        break;
    case OBJ_BITMAP:
        slot = &m_hOriginalBitmap;
        break;
    case OBJ_PAL:
        slot = &m_hOriginalPalette;
        break;
    default:
        return;
    }
    if (*slot == nullptr)
        *slot = hPrevious;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    if (m_hDC == nullptr || hObject == nullptr)
        return nullptr;
    DWORD objectType = ::GetObjectType(hObject);
    if (objectType == OBJ_REGION)
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(::SelectClipRgn(m_hDC, static_cast<HRGN>(hObject))));
    HGDIOBJ hPrevious = ::SelectObject(m_hDC, hObject);
    if (hPrevious != nullptr && hPrevious != HGDI_ERROR)
        RememberOriginal(hPrevious, objectType);
    return hPrevious == HGDI_ERROR ? nullptr : hPrevious;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(SelectObject(pObject->m_hObject));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return pPen == nullptr ? nullptr : CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush == nullptr ? nullptr : CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont == nullptr ? nullptr : CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (pBitmap == nullptr)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(pBitmap->m_hObject)));
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return hObject == nullptr ? nullptr : CGdiObject::FromHandle(SelectObject(hObject));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (m_hDC == nullptr || pPalette == nullptr)
        return nullptr;
    HPALETTE hPrevious = ::SelectPalette(m_hDC, *pPalette, bForceBackground);
    if (hPrevious != nullptr)
        RememberOriginal(hPrevious, OBJ_PAL);
    return CPalette::FromHandle(hPrevious);
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

void CDC::RestoreOriginalObjects()
{
    if (m_hDC == nullptr)
        return;
    for (HGDIOBJ* slot : {&m_hOriginalPen, &m_hOriginalBrush, &m_hOriginalFont, &m_hOriginalBitmap}) {
        if (*slot != nullptr)
            ::SelectObject(m_hDC, *slot);
        *slot = nullptr;
    }
    if (m_hOriginalPalette != nullptr)
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(m_hOriginalPalette), TRUE);
    m_hOriginalPalette = nullptr;
}

// ---- attributes ----

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
int CDC::SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
DWORD CDC::SetLayout(DWORD dwLayout) { return ::SetLayout(m_hDC, dwLayout); }
DWORD CDC::GetLayout() const { return ::GetLayout(m_hDC); }
COLORREF CDC::GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hDC, crColor); }

// ---- mapping ----

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }

CPoint CDC::SetViewportOrg(int x, int y) { return CPoint(Received<POINT>(::SetViewportOrgEx, m_hDC, x, y)); }

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    return CPoint(Received<POINT>(::OffsetViewportOrgEx, m_hDC, nWidth, nHeight));
}

CPoint CDC::GetViewportOrg() const { return CPoint(Received<POINT>(::GetViewportOrgEx, m_hDC)); }

CSize CDC::SetViewportExt(int cx, int cy) { return CSize(Received<SIZE>(::SetViewportExtEx, m_hDC, cx, cy)); }

CSize CDC::GetViewportExt() const { return CSize(Received<SIZE>(::GetViewportExtEx, m_hDC)); }

CPoint CDC::SetWindowOrg(int x, int y) { return CPoint(Received<POINT>(::SetWindowOrgEx, m_hDC, x, y)); }

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    return CPoint(Received<POINT>(::OffsetWindowOrgEx, m_hDC, nWidth, nHeight));
}

CPoint CDC::GetWindowOrg() const { return CPoint(Received<POINT>(::GetWindowOrgEx, m_hDC)); }

CSize CDC::SetWindowExt(int cx, int cy) { return CSize(Received<SIZE>(::SetWindowExtEx, m_hDC, cx, cy)); }

CSize CDC::GetWindowExt() const { return CSize(Received<SIZE>(::GetWindowExtEx, m_hDC)); }

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }

void CDC::DPtoLP(LPSIZE lpSize) const { MapSize(m_hDC, lpSize, ::DPtoLP); }
void CDC::LPtoDP(LPSIZE lpSize) const { MapSize(m_hDC, lpSize, ::LPtoDP); }

// ---- clipping ----

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    return ::ExtSelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, nMode);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// ---- lines and shapes ----

CPoint CDC::MoveTo(int x, int y) { return CPoint(Received<POINT>(::MoveToEx, m_hDC, x, y)); }

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

CPoint CDC::GetCurrentPosition() const { return CPoint(Received<POINT>(::GetCurrentPositionEx, m_hDC)); }

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, nCount); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

// ---- areas and frames ----

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, BrushHandle(pBrush)); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, BrushHandle(pBrush)); }
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), BrushHandle(pBrush));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), BrushHandle(pBrush), nWidth, nHeight);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    COLORREF previous = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

CBrush* CDC::GetHalftoneBrush()
{
    // A checkerboard of single pixels; it never changes, so one serves the process.
    static CBrush brush;
    static const bool created = [] {
        static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        if (hBitmap == nullptr)
            return false;
        brush.Attach(::CreatePatternBrush(hBitmap));
        ::DeleteObject(hBitmap);
        return brush.m_hObject != nullptr;
    }();
    (void)created;
    return &brush;
}

namespace {

// The frame between a rectangle and the rectangle inset by size, in device units.
HRGN FrameRegion(const CDC& dc, LPCRECT lpRect, SIZE size)
{
    RECT outer = *lpRect;
    dc.LPtoDP(&outer);
    RECT inner = outer;
    ::InflateRect(&inner, -size.cx, -size.cy);
    ::IntersectRect(&inner, &inner, &outer);
    HRGN frame = ::CreateRectRgnIndirect(&outer);
    HRGN hole = ::CreateRectRgnIndirect(&inner);
    if (frame != nullptr && hole != nullptr)
        ::CombineRgn(frame, frame, hole, RGN_XOR);
    if (hole != nullptr)
        ::DeleteObject(hole);
    return frame;
}

// Inverts the region's area of the context with the brush's pattern.
void InvertRegion(CDC& dc, HRGN region, HBRUSH brush)
{
    if (region == nullptr)
        return;
    int saved = ::SaveDC(dc.m_hDC);
    ::SelectClipRgn(dc.m_hDC, region);
    RECT box;
    ::GetClipBox(dc.m_hDC, &box);
    ::SelectObject(dc.m_hDC, brush);
    ::PatBlt(dc.m_hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::RestoreDC(dc.m_hDC, saved);
}

} // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    HBRUSH brush = BrushHandle(pBrush != nullptr ? pBrush : GetHalftoneBrush());
    HBRUSH brushLast = pBrushLast != nullptr ? BrushHandle(pBrushLast) : brush;
    HRGN frame = lpRect != nullptr ? FrameRegion(*this, lpRect, size) : nullptr;
    HRGN frameLast = lpRectLast != nullptr ? FrameRegion(*this, lpRectLast, sizeLast) : nullptr;

    if (frame != nullptr && frameLast != nullptr && brush == brushLast) {
        // With one brush, only the pixels in one frame but not the other change.
        ::CombineRgn(frame, frame, frameLast, RGN_XOR);
        InvertRegion(*this, frame, brush);
    } else {
        InvertRegion(*this, frameLast, brushLast);
        InvertRegion(*this, frame, brush);
    }
    if (frame != nullptr)
        ::DeleteObject(frame);
    if (frameLast != nullptr)
        ::DeleteObject(frameLast);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
{
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

BOOL CDC::FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }

// ---- pixels and blocks ----

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// ---- icons and state images ----

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw,
                     UINT diFlags)
{
    return ::DrawIconEx(m_hDC, x, y, hIcon, cx, cy, istepIfAniCur, hbrFlickerFreeDraw, diFlags);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx,
                        size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, static_cast<HBITMAP>(pBitmap->m_hObject), nFlags, BrushHandle(pBrush));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, hIcon, nFlags, BrushHandle(pBrush));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), static_cast<WPARAM>(nTextLen),
                        pt.x, pt.y, size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    CBrush* pBrush)
{
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen, BrushHandle(pBrush));
}

// ---- text ----

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ::TextOutA(m_hDC, x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    return CSize(Received<SIZE>(::GetTextExtentPoint32A, m_hDC, lpszString, nCount));
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }

int CDC::GetTextFace(CString& rString) const
{
    char face[LF_FACESIZE] = {};
    int length = ::GetTextFaceA(m_hDC, LF_FACESIZE, face);
    rString = face;
    return length;
}
