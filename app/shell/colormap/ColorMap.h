#pragma once
// One time-frequency map as an 8-bit paletted bitmap: column c is the c-th
// time step, row r the r-th frequency row from the bottom, and a pixel value
// the intensity from -90 dB or less (0) up to 0 dB (255).
#include <memory>
#include <vector>

#include "DIBSectionLite.h"

class CColorMap : public CDIBSectionLite
{
public:
    // Palettes as the options pages name them.
    enum Palette { ColorSpectrum = 0, BlackOnWhite = 1, WhiteOnBlack = 2, Sepia = 3 };
    static constexpr int kPaletteCount = 4;

    // The 256 colours of the palette (0 for an unknown index).
    static void FillPalette(int nPalette, RGBQUAD colors[256]);

    // The pixels are width bytes per row, row 0 the lowest frequency.
    BOOL Create(int nPalette, int nWidth, int nHeight, const BYTE* pPixels);
    // The pixel value at column and row (row 0 at the bottom); 0 outside.
    BYTE GetPixel(int nColumn, int nRow) const;

    int m_nPalette = 0;
    long m_nLowestFrequency = 0;
    long m_nHighestFrequency = 100;
    bool m_bLogarithmic = false;
};

using CColorMapArray = std::vector<std::unique_ptr<CColorMap>>;
