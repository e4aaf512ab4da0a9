// A bitmap resource loaded as a 32-bit DIB section with premultiplied alpha,
// the form the program's picture buttons blend.
#pragma once

#include <windows.h>

class CResourceDIB
{
public:
    CResourceDIB() = default;
    CResourceDIB(const CResourceDIB&) = delete;
    CResourceDIB& operator=(const CResourceDIB&) = delete;
    // Deletes the bitmap unless m_hBitmap was cleared to hand it on.
    ~CResourceDIB();

    // Loads the 32-bit RT_BITMAP resource into a new DIB section of the
    // holder; non-zero on success. A missing or other resource leaves the
    // holder empty.
    static BOOL LoadFromResource(CResourceDIB& holder, HINSTANCE hInstance, UINT nIDBitmap);

    HBITMAP m_hBitmap = nullptr;
    BITMAP m_bitmap = {};
};
