#include "ColorMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

BYTE Component(double value)
{
    return static_cast<BYTE>(std::clamp(value, 0.0, 255.0));
}

// The colour of light of the wavelength (nm) as three Gaussian sensitivity
// curves.
RGBQUAD SpectrumColor(int k)
{
    const double root2Pi = std::sqrt(static_cast<double>(6.2831855f));
    const double lambda = 450.0 + 250.0 * k / 256.0;
    const double red = 5512.5 / (228.6 * root2Pi) * std::exp(-9.567920370408643e-6 * (lambda - 440) * (lambda - 440)) +
                       49612.5 / (81.0 * root2Pi) * std::exp(-7.620789513793629e-5 * (lambda - 590) * (lambda - 590));
    const double green = 33750.0 / (64.08 * root2Pi) * std::exp(-1.217657079711534e-4 * (lambda - 550) * (lambda - 550));
    const double blue = 11250.0 / (35.91 * root2Pi) * std::exp(-3.8773873946601077e-4 * (lambda - 450) * (lambda - 450));
    return RGBQUAD{Component(blue), Component(green), Component(red), 0};
}

RGBQUAD Grey(int level)
{
    const BYTE value = static_cast<BYTE>(level);
    return RGBQUAD{value, value, value, 0};
}

} // namespace

void CColorMap::FillPalette(int nPalette, RGBQUAD colors[256])
{
    for (int k = 0; k < 256; ++k) {
        const int x = 255 * k / 256;
        switch (nPalette) {
        case ColorSpectrum:
            colors[k] = SpectrumColor(k);
            break;
        case BlackOnWhite:
            colors[k] = Grey(x);
            break;
        case WhiteOnBlack:
            colors[k] = Grey(x == 0 ? 255 : 256 - x);
            break;
        case Sepia:
            colors[k] = RGBQUAD{static_cast<BYTE>(200 * k / 256), static_cast<BYTE>(230 * k / 256),
                                static_cast<BYTE>(x), 0};
            break;
        default:
            colors[k] = RGBQUAD{0, 0, 0, 0};
            break;
        }
    }
}

BOOL CColorMap::Create(int nPalette, int nWidth, int nHeight, const BYTE* pPixels)
{
    Clear();
    m_nPalette = nPalette;
    if (nWidth <= 0 || nHeight <= 0 || !pPixels)
        return FALSE;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biWidth = nWidth;
    pInfo->bmiHeader.biHeight = nHeight;
    pInfo->bmiHeader.biPlanes = 1;
    pInfo->bmiHeader.biBitCount = 8;
    pInfo->bmiHeader.biCompression = BI_RGB;
    FillPalette(nPalette, pInfo->bmiColors);

    // The section's rows are padded to 4 bytes; the map's are not.
    const size_t nStride = static_cast<size_t>(StrideOf(nWidth, 8));
    std::vector<BYTE> padded(nStride * static_cast<size_t>(nHeight), 0);
    for (int row = 0; row < nHeight; ++row)
        std::memcpy(&padded[nStride * row], pPixels + static_cast<size_t>(nWidth) * row, static_cast<size_t>(nWidth));
    return AttachImage(pInfo, padded.data());
}

BYTE CColorMap::GetPixel(int nColumn, int nRow) const
{
    if (IsEmpty() || nColumn < 0 || nRow < 0 || nColumn >= GetWidth() || nRow >= GetHeight())
        return 0;
    return m_pBits[static_cast<size_t>(GetStride()) * nRow + nColumn];
}
