#include "theme/DrawManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"
#include "theme/WorkingImage.h"
#include "theme/PaintHelpers.h"

namespace {

const double pi = 3.1415926;

bool IsEmpty(const RECT& rect) { return RectWidth(rect) <= 0 || RectHeight(rect) <= 0; }

RECT Normalized(RECT rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

int Cap(int channel) { return std::min(channel, 255); }

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    BrushHandle brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush);
}

// Colour k of the 64 gradient bands between start and finish.
COLORREF BandColor(COLORREF start, COLORREF finish, int k)
{
    auto channel = [k](int a, int b) { return (a * (64 - k) + b * k) >> 6; };
    return RGB(channel(GetRValue(start), GetRValue(finish)), channel(GetGValue(start), GetGValue(finish)),
               channel(GetBValue(start), GetBValue(finish)));
}

bool CanAlphaBlend()
{
    return CVaroToolBarImages::alphaBlend != nullptr && !uiGlobals.isWin9x;
}

// The value of the same hue step on either HLS scale.
double HueToRgbUnit(double m1, double m2, double h)
{
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (6 * h < 1)
        return m1 + (m2 - m1) * 6 * h;
    if (2 * h < 1)
        return m2;
    if (3 * h < 2)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    return m1;
}

BYTE HueToRgbDegrees(float m1, float m2, float h)
{
    if (h > 360)
        h -= 360;
    if (h < 0)
        h += 360;
    float value;
    if (h < 60)
        value = m1 + (m2 - m1) * h / 60;
    else if (h < 180)
        value = m2;
    else if (h < 240)
        value = m1 + (m2 - m1) * (240 - h) / 60;
    else
        value = m1;
    return static_cast<BYTE>(value * 255);
}

// The hue sextant of RGB-to-HLS and RGB-to-HSV.
double HueSextant(double r, double g, double b, double max, double d)
{
    if (max == r)
        return (g - b) / d;
    if (max == g)
        return 2 + (b - r) / d;
    return 4 + (r - g) / d;
}

} // namespace

COLORREF CVaroDrawManager::ScaleColorPercent(COLORREF color, int percent)
{
    auto scale = [percent](int channel) { return Cap(channel * percent / 100); };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

BYTE CVaroDrawManager::ScaleChannelFactor(int channel, double factor)
{
    if (channel == 0 && factor > 1)
        return static_cast<BYTE>(std::min(static_cast<int>((factor - 1) * 255 + 0.5), 255));
    return static_cast<BYTE>(std::min(static_cast<int>(channel * factor + 0.5), 255));
}

COLORREF CVaroDrawManager::ScaleColorFactor(COLORREF color, double red, double green, double blue)
{
    return RGB(ScaleChannelFactor(GetRValue(color), red), ScaleChannelFactor(GetGValue(color), green),
               ScaleChannelFactor(GetBValue(color), blue));
}

COLORREF CVaroDrawManager::BlendColors(COLORREF a, COLORREF b, int percent)
{
    auto mix = [percent](int x, int y) { return (x * percent + y * (100 - percent)) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void CVaroDrawManager::RgbToHls(COLORREF color, double& hue, double& saturation, double& lightness)
{
    const double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    lightness = (max + min) / 2;
    if (max == min) {
        saturation = 0;
        hue = 0;
        return;
    }
    const double d = max - min;
    saturation = lightness < 0.5 ? d / (max + min) : d / (2 - max - min);
    hue = HueSextant(r, g, b, max, d) / 6;
    if (hue < 0)
        hue += 1;
}

COLORREF CVaroDrawManager::HlsToRgbUnit(double hue, double lightness, double saturation)
{
    if (saturation == 0) {
        const int grey = static_cast<int>(lightness * 255);
        return RGB(grey, grey, grey);
    }
    const double m2 = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2 * lightness - m2;
    return RGB(static_cast<int>(HueToRgbUnit(m1, m2, hue + 1.0 / 3.0) * 255),
               static_cast<int>(HueToRgbUnit(m1, m2, hue) * 255),
               static_cast<int>(HueToRgbUnit(m1, m2, hue - 1.0 / 3.0) * 255));
}

COLORREF CVaroDrawManager::HlsToRgbDegrees(double hue, double lightness, double saturation)
{
    if (saturation == 0) {
        const int grey = static_cast<int>(lightness * 255);
        return RGB(grey, grey, grey);
    }
    const float l = static_cast<float>(lightness), s = static_cast<float>(saturation), h = static_cast<float>(hue);
    const float m2 = l <= 0.5f ? l + s * l : l + s - l * s;
    const float m1 = 2 * l - m2;
    return RGB(HueToRgbDegrees(m1, m2, h + 120), HueToRgbDegrees(m1, m2, h), HueToRgbDegrees(m1, m2, h - 120));
}

void CVaroDrawManager::RgbToHsv(COLORREF color, double& hue, double& saturation, double& value)
{
    const double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    value = max;
    if (max == 0) {
        saturation = 0;
        hue = -1;
        return;
    }
    saturation = (max - min) / max;
    hue = 60 * (max == min ? 1.0 : HueSextant(r, g, b, max, max - min));
    if (hue < 0)
        hue += 360;
}

COLORREF CVaroDrawManager::HsvToRgb(double hue, double saturation, double value)
{
    double r, g, b;
    if (saturation == 0) {
        r = g = b = value;
    } else {
        const double h = hue / 60;
        const int i = static_cast<int>(std::floor(h));
        const double f = h - i;
        const double p = value * (1 - saturation), q = value * (1 - saturation * f),
                     t = value * (1 - saturation * (1 - f));
        switch (i) {
        case 0: r = value, g = t, b = p; break;
        case 1: r = q, g = value, b = p; break;
        case 2: r = p, g = value, b = t; break;
        case 3: r = p, g = q, b = value; break;
        case 4: r = t, g = p, b = value; break;
        default: r = value, g = p, b = q; break;
        }
    }
    auto toByte = [](double channel) { return static_cast<int>(channel * 255 + 0.5); };
    return RGB(toByte(r), toByte(g), toByte(b));
}

COLORREF CVaroDrawManager::MixColorsHsv(COLORREF color1, COLORREF color2, double lightnessRatio, int weight1,
                                        int weight2)
{
    const int total = weight1 + weight2;
    if (total == 0)
        return RGB(0, 0, 0);
    auto mix = [&](int a, int b) { return (a * weight1 + b * weight2) / total; };
    const COLORREF mixed = RGB(mix(GetRValue(color1), GetRValue(color2)), mix(GetGValue(color1), GetGValue(color2)),
                               mix(GetBValue(color1), GetBValue(color2)));
    double h1, s1, v1, h2, s2, v2;
    RgbToHsv(mixed, h1, s1, v1);
    RgbToHsv(color2, h2, s2, v2);
    COLORREF result = HsvToRgb(h1, (weight2 * s2 + weight1 * s1) / total, v2);
    if (lightnessRatio != 1.0) {
        double h, s, l;
        RgbToHls(result, h, s, l);
        result = HlsToRgbUnit(h, std::min(l * lightnessRatio, 1.0), s);
    }
    return result;
}

HBITMAP CVaroDrawManager::CreateBitmap32(SIZE size, DWORD** bits)
{
    if (bits)
        *bits = nullptr;
    if (size.cx <= 0 || size.cy == 0)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = size.cx * std::abs(size.cy);
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits)
        *bits = bitmap ? static_cast<DWORD*>(pixels) : nullptr;
    return bitmap;
}

BOOL CVaroDrawManager::AlphaCopy(HDC target, RECT targetRect, HDC source, RECT sourceRect)
{
    GdiFlush();
    if (CanAlphaBlend()) {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return CVaroToolBarImages::alphaBlend(target, targetRect.left, targetRect.top, RectWidth(targetRect),
                                              RectHeight(targetRect), source, sourceRect.left, sourceRect.top,
                                              RectWidth(sourceRect), RectHeight(sourceRect), blend);
    }
    if (RectWidth(targetRect) == RectWidth(sourceRect) && RectHeight(targetRect) == RectHeight(sourceRect))
        return BitBlt(target, targetRect.left, targetRect.top, RectWidth(targetRect), RectHeight(targetRect), source,
                      sourceRect.left, sourceRect.top, SRCCOPY);
    return StretchBlt(target, targetRect.left, targetRect.top, RectWidth(targetRect), RectHeight(targetRect), source,
                      sourceRect.left, sourceRect.top, RectWidth(sourceRect), RectHeight(sourceRect), SRCCOPY);
}

BOOL CVaroDrawManager::FillGradient(RECT rect, COLORREF start, COLORREF finish, BOOL horizontal, int startFlat,
                                    int endFlat)
{
    if (!CVaroToolBarImages::alphaAwareMode)
        return FillGradientBands(rect, start, finish, horizontal, startFlat, endFlat);

    rect = Normalized(rect);
    if (IsEmpty(rect))
        return TRUE;
    WorkingImage image(m_dc, RectWidth(rect), RectHeight(rect));
    if (!image.Ok())
        return FALSE;
    CVaroDrawManager inner(image.Dc());
    inner.FillGradientBands({0, 0, RectWidth(rect), RectHeight(rect)}, start, finish, horizontal, startFlat, endFlat);
    GdiFlush();
    for (int i = 0; i < image.PixelCount(); ++i)
        image.Bits()[i] |= 0xFF000000u;
    image.CopyTo(m_dc, rect.left, rect.top);
    return TRUE;
}

BOOL CVaroDrawManager::FillGradientBands(RECT rect, COLORREF start, COLORREF finish, BOOL horizontal, int startFlat,
                                         int endFlat)
{
    if (start == finish) {
        FillSolid(m_dc, rect, start);
        return TRUE;
    }
    if (startFlat > 0) {
        RECT flat = rect;
        if (horizontal) {
            flat.bottom = rect.top + RectHeight(rect) * startFlat / 100;
            FillSolid(m_dc, flat, finish);
            rect.top = flat.bottom;
        } else {
            flat.right = rect.left + RectWidth(rect) * startFlat / 100;
            FillSolid(m_dc, flat, start);
            rect.left = flat.right;
        }
    }
    if (endFlat > 0) {
        RECT flat = rect;
        if (horizontal) {
            flat.top = rect.bottom - RectHeight(rect) * endFlat / 100;
            FillSolid(m_dc, flat, start);
            rect.bottom = flat.top;
        } else {
            flat.left = rect.right - RectWidth(rect) * endFlat / 100;
            FillSolid(m_dc, flat, finish);
            rect.right = flat.left;
        }
    }
    if (startFlat + endFlat > 100)
        return TRUE;

    const int width = RectWidth(rect), height = RectHeight(rect);
    for (int k = 0; k < 64; ++k) {
        RECT band = rect;
        if (horizontal) {
            band.top = rect.bottom - height * (k + 1) / 64;
            band.bottom = rect.bottom - height * k / 64;
        } else {
            band.left = rect.left + width * k / 64;
            band.right = rect.left + width * (k + 1) / 64;
        }
        if (IsEmpty(band))
            continue;
        FillSolid(m_dc, band, BandColor(start, finish, k));
    }
    return TRUE;
}

BOOL CVaroDrawManager::FillGradientAtAngle(RECT rect, COLORREF start, COLORREF finish, int angle)
{
    if (start == finish) {
        FillSolid(m_dc, rect, start);
        return TRUE;
    }
    switch (angle) {
    case 0:
    case 360: return FillGradient(rect, start, finish, FALSE);
    case 90: return FillGradient(rect, start, finish, TRUE);
    case 180: return FillGradient(rect, finish, start, FALSE);
    case 270: return FillGradient(rect, finish, start, TRUE);
    default: break;
    }
    const int width = RectWidth(rect), height = RectHeight(rect);
    MemoryDcHandle memory(CreateCompatibleDC(m_dc));
    BitmapHandle bitmap(memory ? CreateCompatibleBitmap(m_dc, width, height) : nullptr);
    if (!bitmap)
        return FALSE;
    {
        SelectedObject selectedBitmap(memory, bitmap);
        SelectedObject nullPen(memory, GetStockObject(NULL_PEN));
        const int slant = static_cast<int>(std::cos((angle + 180) * pi / 180) * height);
        const int span = std::abs(slant) + width;
        const int x0 = slant > 0 ? -slant : 0;
        for (int k = 0; k < 64; ++k) {
            const int x1 = x0 + span * k / 64, x2 = x0 + span * (k + 1) / 64;
            if (x1 == x2)
                continue;
            BrushHandle brush(CreateSolidBrush(BandColor(start, finish, k)));
            SelectedObject selectedBrush(memory, brush);
            const POINT points[] = {{x1, 0}, {x2, 0}, {x2 + slant, height}, {x1 + slant, height}};
            Polygon(memory, points, 4);
        }
        BitBlt(m_dc, rect.left, rect.top, width, height, memory, 0, 0, SRCCOPY);
    }
    return TRUE;
}

BOOL CVaroDrawManager::FillTwoPartGradient(RECT rect, COLORREF start1, COLORREF finish1, COLORREF start2,
                                           COLORREF finish2, BOOL horizontal, int splitPercent)
{
    RECT first = rect, second = rect;
    if (horizontal)
        first.bottom = second.top = rect.top + RectHeight(rect) * splitPercent / 100;
    else
        first.right = second.left = rect.left + RectWidth(rect) * splitPercent / 100;
    const BOOL firstDone = FillGradient(first, start1, finish1, horizontal);
    return FillGradient(second, start2, finish2, horizontal) && firstDone;
}

BOOL CVaroDrawManager::HighlightRect(RECT rect, int percent, COLORREF transparent, int tolerance, COLORREF blend)
{
    if (percent == 100 || IsEmpty(rect))
        return TRUE;
    if (uiGlobals.bitsPerPixel <= 8) {
        FillRect(m_dc, &rect, uiGlobals.brushLight);
        return TRUE;
    }
    if (blend != noColor && percent > 100)
        return FALSE;

    WorkingImage image(m_dc, RectWidth(rect), RectHeight(rect));
    if (!image.Ok())
        return FALSE;
    image.CopyFrom(m_dc, rect.left, rect.top);

    const COLORREF key = tolerance > 0 && transparent == noColor ? RGB(255, 255, 255) : transparent;
    auto isTransparent = [&](COLORREF color) {
        if (tolerance <= 0)
            return color == transparent;
        return std::abs(GetRValue(color) - GetRValue(key)) < tolerance &&
               std::abs(GetGValue(color) - GetGValue(key)) < tolerance &&
               std::abs(GetBValue(color) - GetBValue(key)) < tolerance;
    };
    const COLORREF highlight = uiGlobals.colorButtonHighlight;
    for (int i = 0; i < image.PixelCount(); ++i) {
        DWORD& pixel = image.Bits()[i];
        const COLORREF color = PixelColor(pixel);
        if (isTransparent(color))
            continue;
        COLORREF result;
        if (percent == -1) {
            auto lighten = [](int c, int h) { return Cap((2 * c + h) / 3); };
            result = RGB(lighten(GetRValue(color), GetRValue(highlight)), lighten(GetGValue(color), GetGValue(highlight)),
                         lighten(GetBValue(color), GetBValue(highlight)));
        } else if (blend == noColor) {
            result = ScaleColorFactor(color, percent * 0.01);
        } else {
            auto toward = [percent](int c, int b) { return Cap(c + MulDiv(b - c, percent, 100)); };
            result = RGB(toward(GetRValue(color), GetRValue(blend)), toward(GetGValue(color), GetGValue(blend)),
                         toward(GetBValue(color), GetBValue(blend)));
        }
        pixel = OpaquePixel(result);
    }
    image.CopyTo(m_dc, rect.left, rect.top);
    return TRUE;
}

BOOL CVaroDrawManager::GrayOutRect(RECT rect, int percent, COLORREF transparent, COLORREF disabled)
{
    if (IsEmpty(rect))
        return TRUE;
    if (uiGlobals.bitsPerPixel <= 8) {
        FillRect(m_dc, &rect, uiGlobals.brushLight);
        return TRUE;
    }
    WorkingImage image(m_dc, RectWidth(rect), RectHeight(rect));
    if (!image.Ok())
        return FALSE;
    image.CopyFrom(m_dc, rect.left, rect.top);
    const COLORREF toward = disabled == noColor ? uiGlobals.colorButtonHighlight : disabled;
    for (int i = 0; i < image.PixelCount(); ++i) {
        DWORD& pixel = image.Bits()[i];
        const COLORREF color = PixelColor(pixel);
        if (color == transparent)
            continue;
        double h, s, l;
        RgbToHls(color, h, s, l);
        const COLORREF grey = HlsToRgbUnit(h, l, 0);
        COLORREF result;
        if (percent == -1) {
            auto half = [](int g, int d) { return Cap(g + (d - g) / 2); };
            result = RGB(half(GetRValue(grey), GetRValue(toward)), half(GetGValue(grey), GetGValue(toward)),
                         half(GetBValue(grey), GetBValue(toward)));
        } else {
            result = ScaleColorFactor(grey, percent * 0.01);
        }
        pixel = OpaquePixel(result);
    }
    image.CopyTo(m_dc, rect.left, rect.top);
    return TRUE;
}

void CVaroDrawManager::ShadePixel(DWORD& pixel, int percent, COLORREF base)
{
    COLORREF color = ScaleColorPercent(PixelColor(pixel), percent);
    if (base != noColor) {
        auto tint = [](int c, int b) { return Cap((3 * c + b) / 4); };
        color = RGB(tint(GetRValue(color), GetRValue(base)), tint(GetGValue(color), GetGValue(base)),
                    tint(GetBValue(color), GetBValue(base)));
    }
    pixel = OpaquePixel(color) & 0x00FFFFFFu;
}

BOOL CVaroDrawManager::DrawShadow(RECT rect, int depth, int outerPercent, int innerPercent, HBITMAP* savedBottom,
                                  HBITMAP* savedSide, COLORREF base, BOOL rightSide)
{
    const int d = depth, w = RectWidth(rect), h = RectHeight(rect);
    if (d == 0 || IsEmpty(rect))
        return TRUE;
    const int xImage = rightSide ? rect.left : rect.left - d;
    const int xSide = rightSide ? rect.right : rect.left - d;
    const int xBottom = xImage;

    if (savedBottom && savedSide && *savedBottom && *savedSide) {
        MemoryDcHandle memory(CreateCompatibleDC(m_dc));
        if (!memory)
            return FALSE;
        const SelectedObject restore(memory, *savedSide);
        BitBlt(m_dc, xSide, rect.top, d, h + d, memory, 0, 0, SRCCOPY);
        SelectObject(memory, *savedBottom);
        BitBlt(m_dc, xBottom, rect.bottom, w + d, d, memory, 0, 0, SRCCOPY);
        return TRUE;
    }

    WorkingImage image(m_dc, w + d, h + d);
    if (!image.Ok())
        return FALSE;
    image.CopyFrom(m_dc, xImage, rect.top);

    auto shade = [&](int column, int row, int percent) {
        const int x = rightSide ? column : w + d - column;
        if (image.Contains(x, row))
            ShadePixel(image.At(x, row), percent, base);
    };
    const int step = (innerPercent - outerPercent) / d;
    for (int i = 0; i < d; ++i) {
        const int edge = innerPercent - i * step;
        const int corner = innerPercent - (d - i) * step;
        for (int row = h - 1; row <= h + d - i - 2; ++row)
            shade(d + i, row, corner);
        for (int column = 2 * d - i; column <= w + i - 1; ++column)
            shade(column, h + i - 1, edge);
        for (int row = 2 * d - i - 1; row <= h + i - 1; ++row)
            shade(w + i, row, edge);
        for (int column = w; column <= w + d - i - 1; ++column)
            shade(column, d + i - 1, corner);
    }
    image.CopyTo(m_dc, xImage, rect.top);

    auto save = [&](HBITMAP* slot, int x, int y, int width, int height, int bitmapWidth, int bitmapHeight) {
        MemoryDcHandle memory(CreateCompatibleDC(m_dc));
        BitmapHandle bitmap(memory ? CreateCompatibleBitmap(m_dc, bitmapWidth, bitmapHeight) : nullptr);
        if (!bitmap)
            return;
        {
            SelectedObject selected(memory, bitmap);
            BitBlt(memory, 0, 0, width, height, m_dc, x, y, SRCCOPY);
        }
        // The caller owns the slot; a bitmap it held is replaced by the new one.
        if (*slot)
            DeleteObject(*slot);
        *slot = bitmap.Release();
    };
    if (savedSide)
        save(savedSide, xSide, rect.top, d, h + d, d + 1, h + d);
    if (savedBottom)
        save(savedBottom, xBottom, rect.bottom, w + d, d, w + d, d + 1);
    return TRUE;
}

BOOL CVaroDrawManager::DrawRect(RECT rect, COLORREF fill, COLORREF line)
{
    if (fill == noColor && line == noColor)
        return TRUE;
    rect = Normalized(rect);
    if (IsEmpty(rect))
        return TRUE;
    const int w = RectWidth(rect), h = RectHeight(rect);
    WorkingImage image(m_dc, w, h);
    if (!image.Ok())
        return FALSE;
    const bool blending = CanAlphaBlend();
    if (!blending)
        image.CopyFrom(m_dc, rect.left, rect.top);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            DWORD& pixel = image.At(x, y);
            if (frame && line != noColor)
                pixel = OpaquePixel(line);
            else if (fill != noColor)
                pixel = OpaquePixel(fill);
            else if (blending)
                pixel = 0;
        }
    if (fill != noColor) {
        image.CopyTo(m_dc, rect.left, rect.top);
        return TRUE;
    }
    return AlphaCopy(m_dc, rect, image.Dc(), {0, 0, w, h});
}

BOOL CVaroDrawManager::DrawLine(int x1, int y1, int x2, int y2, COLORREF color)
{
    if (color == noColor)
        return FALSE;
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    WorkingImage image(m_dc, dx + 1, dy + 1);
    if (!image.Ok())
        return FALSE;
    if (!CanAlphaBlend())
        image.CopyFrom(m_dc, left, top);

    const bool alongX = dx >= dy;
    const int major = alongX ? dx : dy, minor = alongX ? dy : dx;
    const int stepX = x2 >= x1 ? 1 : -1, stepY = y2 >= y1 ? 1 : -1;
    int x = x1 - left, y = y1 - top;
    int error = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        image.At(x, y) = OpaquePixel(color);
        if (error >= 0) {
            (alongX ? y : x) += alongX ? stepY : stepX;
            error -= 2 * major;
        }
        error += 2 * minor;
        (alongX ? x : y) += alongX ? stepX : stepY;
    }
    return AlphaCopy(m_dc, {left, top, left + dx + 1, top + dy + 1}, image.Dc(), {0, 0, dx + 1, dy + 1});
}

BOOL CVaroDrawManager::DrawEllipseSmooth(RECT rect, COLORREF fill, COLORREF line)
{
    if (fill == noColor && line == noColor)
        return TRUE;
    if (line == noColor)
        line = fill;
    rect = Normalized(rect);
    if (IsEmpty(rect))
        return TRUE;
    const int w = RectWidth(rect), h = RectHeight(rect);
    WorkingImage image(m_dc, w, h);
    if (!image.Ok())
        return FALSE;
    const bool blending = CanAlphaBlend();
    if (!blending)
        image.CopyFrom(m_dc, rect.left, rect.top);

    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, a = (w - 1) / 2.0, b = (h - 1) / 2.0;
    if (a <= 0 || b <= 0)
        return TRUE;

    if (fill != noColor)
        for (int y = 0; y < h; ++y) {
            const double t = (y - cy) / b;
            if (t * t > 1)
                continue;
            const double half = a * std::sqrt(1 - t * t);
            for (int x = static_cast<int>(std::ceil(cx - half)); x <= static_cast<int>(std::floor(cx + half)); ++x)
                if (image.Contains(x, y))
                    image.At(x, y) = OpaquePixel(fill);
        }

    // One straddling pair: the outer pixel gets the line colour by coverage,
    // the inner one the rest of the coverage over the fill or the background.
    auto premultiplied = [](COLORREF color, double coverage) {
        const int alpha = static_cast<int>(coverage * 255 + 0.5);
        return (static_cast<DWORD>(alpha) << 24) | ((GetRValue(color) * alpha / 255) << 16) |
               ((GetGValue(color) * alpha / 255) << 8) | (GetBValue(color) * alpha / 255);
    };
    auto plot = [&](int x, int y, double coverage, bool inner) {
        if (!image.Contains(x, y))
            return;
        DWORD& pixel = image.At(x, y);
        if (inner && fill != noColor) {
            pixel = OpaquePixel(BlendColors(line, fill, static_cast<int>(coverage * 100 + 0.5)));
        } else if (blending) {
            pixel = premultiplied(line, coverage);
        } else {
            pixel = OpaquePixel(BlendColors(line, PixelColor(pixel), static_cast<int>(coverage * 100 + 0.5)));
        }
    };
    auto straddle = [&](double exact, bool increasingIsOuter, auto put) {
        const int low = static_cast<int>(std::floor(exact));
        const double fraction = exact - low;
        // Coverage of the pixel on the outer side of the exact edge.
        if (increasingIsOuter) {
            put(low + 1, fraction, false);
            put(low, 1 - fraction, true);
        } else {
            put(low, 1 - fraction, false);
            put(low + 1, fraction, true);
        }
    };

    const double limitX = a * a / std::sqrt(a * a + b * b);
    for (int x = static_cast<int>(std::ceil(cx - limitX)); x <= static_cast<int>(std::floor(cx + limitX)); ++x) {
        const double t = (x - cx) / a;
        const double offset = b * std::sqrt(std::max(0.0, 1 - t * t));
        straddle(cy + offset, true, [&](int y, double c, bool inner) { plot(x, y, c, inner); });
        straddle(cy - offset, false, [&](int y, double c, bool inner) { plot(x, y, c, inner); });
    }
    const double limitY = b * b / std::sqrt(a * a + b * b);
    for (int y = static_cast<int>(std::ceil(cy - limitY)); y <= static_cast<int>(std::floor(cy + limitY)); ++y) {
        const double t = (y - cy) / b;
        const double offset = a * std::sqrt(std::max(0.0, 1 - t * t));
        straddle(cx + offset, true, [&](int x, double c, bool inner) { plot(x, y, c, inner); });
        straddle(cx - offset, false, [&](int x, double c, bool inner) { plot(x, y, c, inner); });
    }
    return AlphaCopy(m_dc, rect, image.Dc(), {0, 0, w, h});
}

BOOL CVaroDrawManager::FillRingGradient(RECT rect, COLORREF start, COLORREF finish, COLORREF border, int startAngle,
                                        int rings, COLORREF face)
{
    const int width = RectWidth(rect), height = RectHeight(rect);
    if (width < 5 || height < 5)
        return TRUE;
    WorkingImage image(m_dc, width, height);
    if (!image.Ok())
        return FALSE;
    image.CopyFrom(m_dc, rect.left, rect.top);

    if (face != noColor) {
        BrushHandle brush(CreateSolidBrush(face));
        SelectedObject selectedBrush(image.Dc(), brush);
        SelectedObject nullPen(image.Dc(), GetStockObject(NULL_PEN));
        const int side = std::min(width, height);
        if (width == height) {
            Ellipse(image.Dc(), 0, 0, width, height);
        } else if (width > height) {
            Ellipse(image.Dc(), 0, 0, side, side);
            Ellipse(image.Dc(), width - side, 0, width, side);
            Rectangle(image.Dc(), side / 2, 0, width - side / 2, height + 1);
        } else {
            Ellipse(image.Dc(), 0, 0, side, side);
            Ellipse(image.Dc(), 0, height - side, side, height);
            Rectangle(image.Dc(), 0, side / 2, width + 1, height - side / 2);
        }
        GdiFlush();
    }

    const double stepAngle = 0.017453292222222222;
    RECT ring = {0, 0, width, height};
    for (int r = 0; r < rings && RectWidth(ring) > 0 && RectHeight(ring) > 0; ++r) {
        const int rw = RectWidth(ring), rh = RectHeight(ring);
        const int cx = ring.left + rw / 2, cy = ring.top + rh / 2;
        const int radius = std::min(rw, rh) / 2;
        const int stretch = std::abs(rw - rh) / 2;
        const double a0 = startAngle * pi / 180;
        bool havePrevious = false;
        POINT previous = {};
        int n = 0;
        for (double angle = a0; angle <= a0 + 2 * pi + stepAngle; angle += stepAngle, ++n) {
            COLORREF color;
            if (r == 0 && border != noColor) {
                color = border;
            } else {
                const int u = angle <= a0 + pi ? n : 360 - n;
                auto channel = [u](int s, int f) {
                    const double value = s + 0.5 + u * ((f + 0.5 - s) / 360 * 2);
                    return static_cast<int>(std::clamp(value, 0.0, 255.0));
                };
                color = RGB(channel(GetRValue(start), GetRValue(finish)), channel(GetGValue(start), GetGValue(finish)),
                            channel(GetBValue(start), GetBValue(finish)));
            }
            POINT point = {cx + static_cast<int>(std::cos(angle) * radius), cy + static_cast<int>(std::sin(angle) * radius)};
            const bool wide = rw > rh;
            LONG& along = wide ? point.x : point.y;
            const int centre = wide ? cx : cy;
            if (rw != rh)
                along += along >= centre ? stretch : -stretch;
            if (havePrevious && rw != rh) {
                const int previousAlong = wide ? previous.x : previous.y;
                if ((previousAlong >= centre) != (along >= centre)) {
                    const int from = std::min<int>(previousAlong, along), to = std::max<int>(previousAlong, along);
                    for (int i = from; i <= to; ++i) {
                        const int x = wide ? i : point.x, y = wide ? point.y : i;
                        if (image.Contains(x, y))
                            image.At(x, y) = OpaquePixel(color);
                    }
                }
            }
            if (image.Contains(point.x, point.y))
                image.At(point.x, point.y) = OpaquePixel(color);
            previous = point;
            havePrevious = true;
        }
        InflateRect(&ring, -1, -1);
    }
    image.CopyTo(m_dc, rect.left, rect.top);
    return TRUE;
}
