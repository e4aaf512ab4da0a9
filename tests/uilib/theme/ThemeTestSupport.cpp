#include "ThemeTestSupport.h"

#include "theme/GlobalData.h"

namespace theme_testing {

std::map<int, COLORREF> DistinctScheme()
{
    return {
        {COLOR_BTNFACE, RGB(200, 200, 200)},       {COLOR_BTNSHADOW, RGB(120, 120, 120)},
        {COLOR_BTNHIGHLIGHT, RGB(250, 250, 250)},  {COLOR_BTNTEXT, RGB(10, 10, 10)},
        {COLOR_WINDOWFRAME, RGB(1, 1, 1)},         {COLOR_3DDKSHADOW, RGB(40, 40, 40)},
        {COLOR_3DLIGHT, RGB(230, 230, 230)},       {COLOR_GRAYTEXT, RGB(109, 109, 109)},
        {COLOR_HIGHLIGHT, RGB(10, 36, 106)},       {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 254)},
        {COLOR_WINDOW, RGB(255, 255, 240)},        {COLOR_WINDOWTEXT, RGB(5, 5, 5)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 253)},   {COLOR_MENUTEXT, RGB(2, 2, 2)},
        {COLOR_ACTIVECAPTION, RGB(0, 84, 227)},    {COLOR_INACTIVECAPTION, RGB(122, 150, 223)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(216, 228, 248)}, {COLOR_ACTIVEBORDER, RGB(212, 208, 200)},
        {COLOR_INACTIVEBORDER, RGB(211, 207, 199)}, {COLOR_HOTLIGHT, RGB(0, 102, 204)},
    };
}

InjectedSystem::InjectedSystem(std::map<int, COLORREF> colors, int bitsPerPixel)
    : m_colors(std::move(colors)), m_bitsPerPixel(bitsPerPixel)
{
    uiGlobals.sysColorSource = [this](int index) {
        const auto found = m_colors.find(index);
        return found == m_colors.end() ? ::GetSysColor(index) : found->second;
    };
    uiGlobals.screenBitsPerPixelSource = [this] { return m_bitsPerPixel; };
    Refresh();
}

InjectedSystem::~InjectedSystem()
{
    uiGlobals.sysColorSource = [](int index) { return ::GetSysColor(index); };
    uiGlobals.screenBitsPerPixelSource = [] {
        HDC screen = GetDC(nullptr);
        const int bits = GetDeviceCaps(screen, BITSPIXEL);
        ReleaseDC(nullptr, screen);
        return bits;
    };
    uiGlobals.UpdateSysColors();
}

void InjectedSystem::Set(int index, COLORREF color)
{
    m_colors[index] = color;
    Refresh();
}

void InjectedSystem::SetBitsPerPixel(int bits)
{
    m_bitsPerPixel = bits;
    Refresh();
}

void InjectedSystem::Refresh()
{
    uiGlobals.UpdateSysColors();
}

DWORD RawPixel(const testing_support::DibSurface& surface, int x, int y)
{
    GdiFlush();
    // Read through GetDIBits-free access: the surface is a top-down section.
    BITMAP info = {};
    GetObjectA(GetCurrentObject(surface.Dc(), OBJ_BITMAP), sizeof info, &info);
    const auto* bits = static_cast<const DWORD*>(info.bmBits);
    return bits[y * surface.Width() + x];
}

int CountPixels(const testing_support::DibSurface& surface, RECT area, COLORREF color)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += surface.Pixel(x, y) == color;
    return count;
}

} // namespace theme_testing
