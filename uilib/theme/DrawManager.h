#pragma once
// The painting toolkit of the looks (gradients, highlights, shadows,
// grey-outs, alpha-blended shapes) and the library's colour arithmetic.
#include <windows.h>

class CVaroDrawManager
{
public:
    explicit CVaroDrawManager(HDC dc) : m_dc(dc) {}
    virtual ~CVaroDrawManager() = default;

    // Colour arithmetic.
    static COLORREF ScaleColorPercent(COLORREF color, int percent);
    static BYTE ScaleChannelFactor(int channel, double factor);
    static COLORREF ScaleColorFactor(COLORREF color, double red, double green, double blue);
    static COLORREF ScaleColorFactor(COLORREF color, double factor) { return ScaleColorFactor(color, factor, factor, factor); }
    static COLORREF BlendColors(COLORREF a, COLORREF b, int percent);
    static void RgbToHls(COLORREF color, double& hue, double& saturation, double& lightness);
    static COLORREF HlsToRgbUnit(double hue, double lightness, double saturation);
    static COLORREF HlsToRgbDegrees(double hue, double lightness, double saturation);
    static void RgbToHsv(COLORREF color, double& hue, double& saturation, double& value);
    static COLORREF HsvToRgb(double hue, double saturation, double value);
    static COLORREF MixColorsHsv(COLORREF color1, COLORREF color2, double lightnessRatio, int weight1, int weight2);
    // A bottom-up 32-bit DIB section; NULL for a width of 0 or less or a height of 0.
    static HBITMAP CreateBitmap32(SIZE size, DWORD** bits);

    BOOL FillGradient(RECT rect, COLORREF start, COLORREF finish, BOOL horizontal = TRUE, int startFlatPercent = 0,
                      int endFlatPercent = 0);
    BOOL FillGradientAtAngle(RECT rect, COLORREF start, COLORREF finish, int angle);
    BOOL FillTwoPartGradient(RECT rect, COLORREF start1, COLORREF finish1, COLORREF start2, COLORREF finish2,
                             BOOL horizontal = TRUE, int splitPercent = 50);
    BOOL FillRingGradient(RECT rect, COLORREF start, COLORREF finish, COLORREF border, int startAngle, int rings,
                          COLORREF face = (COLORREF)-1);
    BOOL HighlightRect(RECT rect, int percent = -1, COLORREF transparent = (COLORREF)-1, int tolerance = 0,
                       COLORREF blend = (COLORREF)-1);
    BOOL GrayOutRect(RECT rect, int percent = -1, COLORREF transparent = (COLORREF)-1,
                     COLORREF disabled = (COLORREF)-1);
    BOOL DrawShadow(RECT rect, int depth, int outerPercent = 100, int innerPercent = 65, HBITMAP* savedBottom = nullptr,
                    HBITMAP* savedSide = nullptr, COLORREF base = (COLORREF)-1, BOOL rightSide = TRUE);
    BOOL DrawRect(RECT rect, COLORREF fill, COLORREF line);
    BOOL DrawLine(int x1, int y1, int x2, int y2, COLORREF color);
    BOOL DrawEllipseSmooth(RECT rect, COLORREF fill, COLORREF line);
    static BOOL AlphaCopy(HDC target, RECT targetRect, HDC source, RECT sourceRect);

    HDC GetDC() const { return m_dc; }

private:
    BOOL FillGradientBands(RECT rect, COLORREF start, COLORREF finish, BOOL horizontal, int startFlat, int endFlat);
    static void ShadePixel(DWORD& pixel, int percent, COLORREF base);

    HDC m_dc;
};
