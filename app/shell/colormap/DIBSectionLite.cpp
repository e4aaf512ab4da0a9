#include "DIBSectionLite.h"

#include <cstdlib>
#include <cstring>

#include "classlib/gdi/ClientDC.h"

namespace {

int ColorCountOf(const BITMAPINFOHEADER& header)
{
    if (header.biClrUsed != 0)
        return static_cast<int>(header.biClrUsed);
    return header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
}

// A logical palette of up to 256 entries.
struct PaletteBlock
{
    explicit PaletteBlock(int nCount)
        : bytes(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 256, 0)
    {
        Get()->palVersion = 0x300;
        Get()->palNumEntries = static_cast<WORD>(nCount);
    }
    LOGPALETTE* Get() { return reinterpret_cast<LOGPALETTE*>(bytes.data()); }
    PALETTEENTRY& operator[](int i) { return Get()->palPalEntry[i]; }

    std::vector<BYTE> bytes;
};

} // namespace

CDIBSectionLite::~CDIBSectionLite()
{
    Clear();
}

void CDIBSectionLite::Clear()
{
    m_bitmap.DeleteObject();
    m_palette.DeleteObject();
    m_info.clear();
    m_pBits = nullptr;
    m_nColors = 0;
}

int CDIBSectionLite::StrideOf(int nWidth, int nBitCount)
{
    return (nWidth * nBitCount + 31) / 32 * 4;
}

int CDIBSectionLite::GetWidth() const
{
    return m_info.empty() ? 0 : Header().biWidth;
}

int CDIBSectionLite::GetHeight() const
{
    return m_info.empty() ? 0 : std::abs(Header().biHeight);
}

int CDIBSectionLite::GetStride() const
{
    return m_info.empty() ? 0 : StrideOf(Header().biWidth, Header().biBitCount);
}

BOOL CDIBSectionLite::AttachImage(const BITMAPINFO* pInfo, const void* pPixels)
{
    Clear();
    if (!pInfo || !pPixels)
        return FALSE;
    const BITMAPINFOHEADER& header = pInfo->bmiHeader;
    const int nColors = ColorCountOf(header);
    if (header.biWidth <= 0 || header.biHeight == 0 || nColors > 256)
        return FALSE;
    const BYTE* pSource = reinterpret_cast<const BYTE*>(pInfo);
    m_info.assign(pSource, pSource + header.biSize + nColors * sizeof(RGBQUAD));

    void* pBits = nullptr;
    BOOL bCreated = FALSE;
    {
        CClientDC screen(nullptr);
        bCreated = m_bitmap.CreateDIBSection(&screen, Info(), m_nColorUsage, &pBits);
    }
    if (!bCreated || !pBits) {
        Clear();
        return FALSE;
    }
    m_pBits = static_cast<BYTE*>(pBits);
    m_nColors = nColors;
    const size_t nBytes = header.biSizeImage != 0
        ? header.biSizeImage
        : static_cast<size_t>(GetStride()) * static_cast<size_t>(GetHeight());
    std::memcpy(m_pBits, pPixels, nBytes);
    BuildPalette();
    return TRUE;
}

void CDIBSectionLite::BuildPalette()
{
    m_palette.DeleteObject();
    if (m_nColors == 0) {
        BuildFallbackPalette(256);
        return;
    }
    RGBQUAD colors[256] = {};
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* pOld = memory.SelectObject(&m_bitmap);
    const UINT nRead = ::GetDIBColorTable(memory.GetSafeHdc(), 0, static_cast<UINT>(m_nColors), colors);
    memory.SelectObject(pOld);
    if (nRead == 0) {
        BuildFallbackPalette(m_nColors);
        return;
    }
    PaletteBlock palette(m_nColors);
    for (UINT i = 0; i < nRead; ++i)
        palette[i] = PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    m_palette.CreatePalette(palette.Get());
}

void CDIBSectionLite::BuildFallbackPalette(int nCount)
{
    if (nCount < 1 || nCount > 256)
        nCount = 256;
    static const BYTE kSystemColors[16][3] = {
        {0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0},
        {255, 0, 255}, {255, 255, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 0, 0},
        {128, 0, 128}, {128, 128, 0}, {128, 128, 128}, {192, 192, 192}};
    PaletteBlock palette(nCount);
    int i = 0;
    for (const auto& color : kSystemColors) {
        if (i < nCount)
            palette[i] = PALETTEENTRY{color[0], color[1], color[2], 0};
        ++i;
    }
    for (int blue = 0; blue < 6; ++blue)
        for (int green = 0; green < 6; ++green)
            for (int red = 0; red < 6; ++red, ++i)
                if (i < nCount)
                    palette[i] = PALETTEENTRY{static_cast<BYTE>(red * 51), static_cast<BYTE>(green * 51),
                                              static_cast<BYTE>(blue * 51), 0};
    for (int grey = 0; grey < 24; ++grey, ++i) {
        const BYTE level = static_cast<BYTE>(255 * grey / 23);
        if (i < nCount)
            palette[i] = PALETTEENTRY{level, level, level, 0};
    }
    m_palette.CreatePalette(palette.Get());
}

BOOL CDIBSectionLite::Paint(CDC* pDC, int x, int y, int cx, int cy)
{
    if (!m_pBits || !pDC)
        return FALSE;
    CPalette* pOldPalette = nullptr;
    if ((pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && m_palette.GetSafeHandle()) {
        pOldPalette = pDC->SelectPalette(&m_palette, TRUE);
        pDC->RealizePalette();
    }
    pDC->SetStretchBltMode(COLORONCOLOR);
    const int nLines = ::StretchDIBits(pDC->GetSafeHdc(), x, y, cx, cy, 0, 0, GetWidth(), GetHeight(), m_pBits,
                                       Info(), m_nColorUsage, SRCCOPY);
    if (pOldPalette)
        pDC->SelectPalette(pOldPalette, TRUE);
    return nLines != 0 && nLines != static_cast<int>(GDI_ERROR);
}
