// Pictures drawn with magenta left transparent, read back from a 32-bit
// surface: the background shows through exactly the magenta pixels, and the
// picture itself keeps its pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "classlib/gdi/DC.h"
#include "dialogs/DrawTransparentBitmap.h"

namespace draw_transparent_bitmap_test {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kBackground = RGB(10, 20, 30);

// A top-down 32-bit DIB section and a memory context holding it.
class Surface
{
public:
    Surface(int nWidth, int nHeight) : m_width(nWidth)
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB};
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~Surface()
    {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_bitmap);
    }
    void Fill(COLORREF colour, int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_bits[i] = Pixel(colour);
    }
    void Set(int x, int y, COLORREF colour) { m_bits[y * m_width + x] = Pixel(colour); }
    COLORREF Get(int x, int y) const
    {
        const DWORD pixel = m_bits[y * m_width + x];
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }
    CDC& Dc() { return m_dc; }
    // The bitmap, taken out of the context so that it can be drawn; its
    // pixels stay readable.
    HBITMAP Release()
    {
        SelectObject(m_dc, m_previous);
        return m_bitmap;
    }

private:
    static DWORD Pixel(COLORREF colour) { return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour); }

    int m_width;
    DWORD* m_bits = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    CDC m_dc;
};

TEST(DrawTransparentBitmapTest, OnlyMagentaPixelsLetTheBackgroundThrough)
{
    struct Case
    {
        const char* name;
        std::vector<COLORREF> picture;   // 3 x 2, row by row
    };
    const Case cases[] = {
        {"mixed", {kMagenta, RGB(255, 0, 0), RGB(0, 128, 0), RGB(1, 2, 3), kMagenta, RGB(255, 0, 254)}},
        {"no magenta", {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(9, 9, 9),
                        RGB(200, 100, 50)}},
        {"all magenta", std::vector<COLORREF>(6, kMagenta)},
    };
    for (const Case& c : cases) {
        Surface picture(3, 2);
        for (int i = 0; i < 6; ++i)
            picture.Set(i % 3, i / 3, c.picture[i]);
        Surface target(8, 6);
        target.Fill(kBackground, 8 * 6);
        HBITMAP hPicture = picture.Release();

        DrawTransparentBitmap(&target.Dc(), hPicture, 4, 3);
        GdiFlush();

        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 4 && x < 7 && y >= 3 && y < 5;
                const COLORREF drawn = inside ? c.picture[(y - 3) * 3 + (x - 4)] : kBackground;
                const COLORREF expected = drawn == kMagenta ? kBackground : drawn;
                EXPECT_EQ(target.Get(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(picture.Get(i % 3, i / 3), c.picture[i]) << c.name << " picture pixel " << i;
    }
}

} // namespace draw_transparent_bitmap_test
