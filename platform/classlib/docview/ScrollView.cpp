#include "classlib/docview/ScrollView.h"

#ifdef CLASSLIB_HAS_GDI
#include "classlib/gdi/DC.h"
#endif

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CSize CScrollView::ToDevice(SIZE size) const
{
    if (m_nMapMode == MM_TEXT || m_nMapMode == 0)
        return CSize(size);
    HDC hDC = ::GetDC(nullptr);
    ::SetMapMode(hDC, m_nMapMode);
    POINT points[2] = {{0, 0}, {size.cx, size.cy}};
    ::LPtoDP(hDC, points, 2);
    ::ReleaseDC(nullptr, hDC);
    return CSize(std::abs(points[1].x - points[0].x), std::abs(points[1].y - points[0].y));
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    if (sizeTotal.cx < 0 || sizeTotal.cy < 0)
        AfxThrowInvalidArgException();
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = ToDevice(sizeTotal);
    m_pageDev = ToDevice(sizePage);
    m_lineDev = ToDevice(sizeLine);
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd)
        UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const
{
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

void CScrollView::ScrollToPosition(POINT pt)
{
    const CSize device = ToDevice(CSize(pt.x, pt.y));
    const CPoint current = GetScrollPosition();
    OnScrollBy(CSize(device.cx - current.x, device.cy - current.y));
}

void CScrollView::UpdateBars()
{
    // Showing or hiding one bar changes the client area: fit until it holds still.
    CRect client;
    GetClientRect(&client);
    for (int nPass = 0; nPass < 3; ++nPass) {
        const CPoint position = GetScrollPosition();
        const int sizes[2][2] = {{m_totalDev.cx, client.Width()}, {m_totalDev.cy, client.Height()}};
        for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
            SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
            info.nMax = std::max(sizes[nBar][0] - 1, 0);
            info.nPage = static_cast<UINT>(std::max(sizes[nBar][1], 0));
            // The position never leaves the part of the document that fills the window.
            const int nLimit = std::max(sizes[nBar][0] - sizes[nBar][1], 0);
            info.nPos = std::min(static_cast<int>(nBar == SB_HORZ ? position.x : position.y), nLimit);
            ::SetScrollInfo(m_hWnd, nBar, &info, TRUE);
        }
        CRect after;
        GetClientRect(&after);
        if (after == client)
            break;
        client = after;
    }
}

int CScrollView::ScrollTarget(int nBar, UINT nSBCode, int nLine, int nPage) const
{
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &info);
    const int nMax = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
    int nPos = info.nPos;
    switch (nSBCode) {
    case SB_TOP:
        nPos = 0;
        break;
    case SB_BOTTOM:
        nPos = nMax;
        break;
    case SB_LINEUP:
        nPos -= nLine;
        break;
    case SB_LINEDOWN:
        nPos += nLine;
        break;
    case SB_PAGEUP:
        nPos -= nPage;
        break;
    case SB_PAGEDOWN:
        nPos += nPage;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nPos = info.nTrackPos; // the full 32-bit position, not the 16 bits of the message
        break;
    default:
        break;
    }
    return std::clamp(nPos, 0, nMax);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CPoint current = GetScrollPosition();
    CSize moved;
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(m_hWnd, nBar, &info);
        const int nMax = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
        const int nFrom = nBar == SB_HORZ ? current.x : current.y;
        const int nStep = nBar == SB_HORZ ? sizeScroll.cx : sizeScroll.cy;
        const int nTo = std::clamp(nFrom + nStep, 0, nMax);
        (nBar == SB_HORZ ? moved.cx : moved.cy) = nTo - nFrom;
    }
    if (moved.cx == 0 && moved.cy == 0)
        return FALSE;
    if (bDoScroll) {
        ::ScrollWindowEx(m_hWnd, -moved.cx, -moved.cy, nullptr, nullptr, nullptr, nullptr,
                         SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
        if (moved.cx)
            ::SetScrollPos(m_hWnd, SB_HORZ, current.x + moved.cx, TRUE);
        if (moved.cy)
            ::SetScrollPos(m_hWnd, SB_VERT, current.y + moved.cy, TRUE);
    }
    return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
#ifdef CLASSLIB_HAS_GDI
    // Drawing in document coordinates lands at the scrolled place.
    ::SetMapMode(pDC->m_hDC, m_nMapMode ? m_nMapMode : MM_TEXT);
    const CPoint position = GetScrollPosition();
    ::SetViewportOrgEx(pDC->m_hDC, -position.x, -position.y, nullptr);
#endif
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    const int nTarget = ScrollTarget(SB_HORZ, nSBCode, m_lineDev.cx, m_pageDev.cx);
    OnScrollBy(CSize(nTarget - GetScrollPosition().x, 0));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    const int nTarget = ScrollTarget(SB_VERT, nSBCode, m_lineDev.cy, m_pageDev.cy);
    OnScrollBy(CSize(0, nTarget - GetScrollPosition().y));
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Three lines per notch, as the system scrolls text.
    UINT nLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    const int nDistance = -zDelta * static_cast<int>(nLines) * m_lineDev.cy / WHEEL_DELTA;
    return OnScrollBy(CSize(0, nDistance));
}
