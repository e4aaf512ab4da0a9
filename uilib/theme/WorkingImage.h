#pragma once
// An off-screen 32-bit image of one area, edited pixel by pixel: a memory DC
// compatible with the target holds a bottom-up DIB section of the area's size.
#include <windows.h>

#include "classlib/gdi/GdiHandle.h"

class WorkingImage
{
public:
    WorkingImage(HDC target, int width, int height);
    ~WorkingImage();
    WorkingImage(const WorkingImage&) = delete;
    WorkingImage& operator=(const WorkingImage&) = delete;

    bool Ok() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixel (x, y) counted from the top left.
    DWORD& At(int x, int y) { return m_bits[(m_height - 1 - y) * m_width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    DWORD* Bits() { return m_bits; }
    int PixelCount() const { return m_width * m_height; }

    void CopyFrom(HDC source, int x, int y);
    void CopyTo(HDC target, int x, int y);

private:
    int m_width;
    int m_height;
    MemoryDcHandle m_dc;
    BitmapHandle m_formatBitmap;
    BitmapHandle m_image;
    HGDIOBJ m_oldBitmap = nullptr;
    DWORD* m_bits = nullptr;
};

// 32-bit pixels hold blue in the low byte, then green, red and alpha.
inline DWORD OpaquePixel(COLORREF color)
{
    return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

inline COLORREF PixelColor(DWORD pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// A pixel of a colour-keyed image as a premultiplied alpha pixel: the key
// colour clear, every other colour opaque.
inline DWORD KeyedPixelToAlpha(DWORD pixel, COLORREF key)
{
    return PixelColor(pixel) == key ? 0 : pixel | 0xFF000000u;
}

inline BYTE PixelAlpha(DWORD pixel)
{
    return static_cast<BYTE>(pixel >> 24);
}
