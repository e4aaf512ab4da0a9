#pragma once
// A device-independent bitmap section with its colour table and a logical
// palette made from it, stretched onto a device context when drawn.
#include <windows.h>

#include <vector>

#include "classlib/gdi/Bitmap.h"
#include "classlib/gdi/Palette.h"

class CDC;

class CDIBSectionLite
{
public:
    CDIBSectionLite() = default;
    virtual ~CDIBSectionLite();
    CDIBSectionLite(const CDIBSectionLite&) = delete;
    CDIBSectionLite& operator=(const CDIBSectionLite&) = delete;

    // Makes a section for the description (header and colours) on the
    // screen's device context and copies the pixels into it; on failure the
    // object is left empty.
    BOOL AttachImage(const BITMAPINFO* pInfo, const void* pPixels);
    // Stretches the whole bitmap into the rectangle; FALSE without a bitmap
    // or when drawing failed.
    BOOL Paint(CDC* pDC, int x, int y, int cx, int cy);
    void Clear();

    bool IsEmpty() const { return m_pBits == nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    // Bytes from one pixel row to the next (rows are padded to 4 bytes).
    int GetStride() const;
    const BYTE* GetBits() const { return m_pBits; }
    CPalette& GetPalette() { return m_palette; }

    // The bytes of one row of a bitmap of that width and depth.
    static int StrideOf(int nWidth, int nBitCount);

protected:
    void BuildPalette();
    void BuildFallbackPalette(int nCount);

    const BITMAPINFOHEADER& Header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(m_info.data()); }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(m_info.data()); }

    CBitmap m_bitmap;
    // BITMAPINFOHEADER followed by the colours.
    std::vector<BYTE> m_info;
    BYTE* m_pBits = nullptr;
    UINT m_nColorUsage = DIB_RGB_COLORS;
    int m_nColors = 0;
    CPalette m_palette;
};
