#pragma once
// The scope through which a library window paints off-screen: made at the
// start of a paint handler, drawn into through GetDC, and its destruction
// puts the picture on screen.
#include <windows.h>

#include "classlib/gdi/GdiHandle.h"

class CVaroMemDC
{
public:
    CVaroMemDC(HDC target, HWND window);
    virtual ~CVaroMemDC();
    CVaroMemDC(const CVaroMemDC&) = delete;
    CVaroMemDC& operator=(const CVaroMemDC&) = delete;

    HDC GetDC() const { return m_memoryActive ? m_memory.Get() : m_target; }
    BOOL IsMemDC() const { return m_memoryActive; }

    // Memory DCs are used; nothing switches this off.
    static inline BOOL useMemoryDC = TRUE;

private:
    HDC m_target;
    BOOL m_memoryActive = FALSE;
    HANDLE m_bufferedPaint = nullptr;
    MemoryDcHandle m_memory;
    BitmapHandle m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
    RECT m_rect = {};
};
