#pragma once
// Fixtures of the painting tests: injected system colours and colour depth,
// and pixel access to 32-bit surfaces.
#include <windows.h>

#include <map>

#include "TestSupport.h"

namespace theme_testing {

// A colour scheme with a distinct value for every system colour, so a pixel
// tells which colour was drawn.
std::map<int, COLORREF> DistinctScheme();

// Injects system colours and the colour depth into uiGlobals for one scope,
// re-reads them, and puts the machine's own back afterwards.
class InjectedSystem
{
public:
    explicit InjectedSystem(std::map<int, COLORREF> colors = DistinctScheme(), int bitsPerPixel = 32);
    ~InjectedSystem();
    InjectedSystem(const InjectedSystem&) = delete;
    InjectedSystem& operator=(const InjectedSystem&) = delete;

    void Set(int index, COLORREF color);
    void SetBitsPerPixel(int bits);
    void Refresh();

private:
    std::map<int, COLORREF> m_colors;
    int m_bitsPerPixel;
};

// The 32-bit word of a pixel, alpha included (blue in the low byte).
DWORD RawPixel(const testing_support::DibSurface& surface, int x, int y);

// Counts the pixels of a colour in a rectangle.
int CountPixels(const testing_support::DibSurface& surface, RECT area, COLORREF color);

} // namespace theme_testing
