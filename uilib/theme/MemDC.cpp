#include "theme/MemDC.h"

#include "theme/GlobalData.h"

namespace {

// Buffered paint into a top-down DIB (uxtheme is loaded at run time).
const int topDownDibFormat = 2;

} // namespace

CVaroMemDC::CVaroMemDC(HDC target, HWND window) : m_target(target)
{
    GetClientRect(window, &m_rect);
    m_rect.right += GetScrollPos(window, SB_HORZ);
    m_rect.bottom += GetScrollPos(window, SB_VERT);

    if (uiGlobals.beginBufferedPaint && uiGlobals.endBufferedPaint) {
        HDC paintDc = nullptr;
        m_bufferedPaint = uiGlobals.beginBufferedPaint(target, &m_rect, topDownDibFormat, nullptr, &paintDc);
        if (m_bufferedPaint && paintDc) {
            m_memory.Reset(paintDc);
            m_memoryActive = TRUE;
            return;
        }
        m_bufferedPaint = nullptr;
    }
    if (!useMemoryDC)
        return;
    m_memory.Reset(CreateCompatibleDC(target));
    if (!m_memory)
        return;
    m_bitmap.Reset(CreateCompatibleBitmap(target, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top));
    if (!m_bitmap) {
        m_memory.Reset();
        return;
    }
    m_previousBitmap = SelectObject(m_memory, m_bitmap);
    m_memoryActive = TRUE;
}

CVaroMemDC::~CVaroMemDC()
{
    if (m_bufferedPaint) {
        // The buffered-paint DC belongs to UxTheme.
        m_memory.Detach();
        uiGlobals.endBufferedPaint(m_bufferedPaint, TRUE);
        return;
    }
    if (!m_memoryActive)
        return;
    RECT clip = {};
    const int kind = GetClipBox(m_target, &clip);
    const RECT copy = kind == SIMPLEREGION ? clip : m_rect;
    if (kind != NULLREGION)
        BitBlt(m_target, copy.left, copy.top, copy.right - copy.left, copy.bottom - copy.top, m_memory, copy.left,
               copy.top, SRCCOPY);
    SelectObject(m_memory, m_previousBitmap);
}
