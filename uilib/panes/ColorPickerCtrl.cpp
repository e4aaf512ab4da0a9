#include "panes/ColorPickerCtrl.h"

#include <algorithm>
#include <cmath>

#include "classlib/gdi/DC.h"
#include "classlib/gdi/Palette.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNAMIC(CVaroColorPickerCtrl, CButton)

BEGIN_MESSAGE_MAP(CVaroColorPickerCtrl, CButton)
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr double keyStep = 0.05;
// The hexagon has 13 cells across: the white centre and six rings around it.
constexpr int hexagonRings = 6;
constexpr int hexagonCellsAcross = 13;
// sqrt(3) / 2 as single precision, which places the ring cells.
constexpr float sin60 = 0.866025f;

RECT Inflated(RECT rect, int by)
{
    InflateRect(&rect, by, by);
    return rect;
}

void Draw3dFrame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

} // namespace

CVaroColorPickerCtrl::CVaroColorPickerCtrl()
{
    CVaroDrawManager::RgbToHls(colour, hue, saturation, lightness);
    lightness = 0.5;
}

int CVaroColorPickerCtrl::UnitToByte(double value)
{
    const double scaled = value * 255 + 0.5;
    if (scaled < 0)
        return 0;
    if (scaled > 255)
        return 255;
    return static_cast<int>(scaled);
}

double CVaroColorPickerCtrl::ByteToUnit(int value)
{
    return std::min((value + 0.5) / 255, 1.0);
}

void CVaroColorPickerCtrl::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    const LONG style = GetWindowLongA(m_hWnd, GWL_STYLE);
    SetWindowLongA(m_hWnd, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

void CVaroColorPickerCtrl::SetPalette(CPalette* given)
{
    palette = given;
    fieldBitmap.Reset();
    if (m_hWnd)
        Invalidate();
}

void CVaroColorPickerCtrl::SetColor(COLORREF given)
{
    colour = given;
    CVaroDrawManager::RgbToHls(colour, hue, saturation, lightness);
    if (m_hWnd)
        Invalidate();
}

void CVaroColorPickerCtrl::SetRGB(BYTE red, BYTE green, BYTE blue)
{
    SetColor(RGB(red, green, blue));
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVaroColorPickerCtrl::SetHLS(double newHue, double newLightness, double newSaturation, BOOL redraw)
{
    if (newHue != -1)
        hue = newHue;
    if (newLightness != -1)
        lightness = newLightness;
    if (newSaturation != -1)
        saturation = newSaturation;
    Recompute();
    if (redraw && m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}

void CVaroColorPickerCtrl::GetHLS(double* outHue, double* outLightness, double* outSaturation) const
{
    if (outHue)
        *outHue = hue;
    if (outLightness)
        *outLightness = lightness;
    if (outSaturation)
        *outSaturation = saturation;
}

COLORREF CVaroColorPickerCtrl::HlsColour() const
{
    return CVaroDrawManager::HlsToRgbUnit(hue, lightness, saturation);
}

void CVaroColorPickerCtrl::SetLuminanceBarWidth(int pixels)
{
    RECT client = {};
    if (m_hWnd)
        GetClientRect(&client);
    barWidth = m_hWnd ? std::min(pixels, RectWidth(client) * 3 / 4) : pixels;
    if (m_hWnd)
        Invalidate();
}

RECT CVaroColorPickerCtrl::LuminanceRange() const
{
    RECT client = {};
    if (m_hWnd)
        GetClientRect(&client);
    return {client.left, client.top + 5, client.right, client.bottom - 5};
}

double CVaroColorPickerCtrl::LightnessAt(int y) const
{
    const RECT range = LuminanceRange();
    if (range.bottom <= range.top)
        return lightness;
    const int clamped = std::clamp<int>(y, range.top, range.bottom);
    return static_cast<double>(range.bottom - clamped) / (range.bottom - range.top);
}

int CVaroColorPickerCtrl::YForLightness(double value) const
{
    const RECT range = LuminanceRange();
    return range.top + static_cast<int>((range.bottom - range.top) * (1 - value));
}

RECT CVaroColorPickerCtrl::CursorRect() const
{
    RECT client = {};
    if (m_hWnd)
        GetClientRect(&client);
    if (type == LuminanceBar) {
        const POINT at = {barWidth + client.left + 6, YForLightness(lightness)};
        return {at.x - 4, at.y - 4, at.x + 5, at.y + 5};
    }
    if (type == HueSaturationField) {
        const POINT at = {static_cast<int>(RectWidth(client) * hue), static_cast<int>((1 - saturation) * RectHeight(client))};
        return {at.x - 9, at.y - 9, at.x + 10, at.y + 10};
    }
    return {};
}

std::vector<std::unique_ptr<CCellObj>> CVaroColorPickerCtrl::MakeColourHexagon(RECT client, CPalette* palette)
{
    const int side = std::min(RectWidth(client), RectHeight(client));
    const int left = client.left + (RectWidth(client) - side) / 2, top = client.top + (RectHeight(client) - side) / 2;
    const int d = side / hexagonCellsAcross + 1;
    const int cx = left + side / 2, cy = top + side / 2;

    std::vector<std::unique_ptr<CCellObj>> made;
    made.push_back(std::make_unique<CCellObj>(palette, RGB(255, 255, 255), cx, cy, d, 0));
    const int halfStep = static_cast<int>(-0.5 * d);
    const int rise = static_cast<int>(sin60 * d);
    const POINT steps[6] = {{halfStep, rise}, {-d, 0}, {halfStep, -rise}, {-halfStep, -rise}, {d, 0}, {-halfStep, rise}};
    for (int ring = 1; ring <= hexagonRings; ++ring) {
        POINT at = {cx + ring * d, cy};
        const double ringLightness = (7 - ring) / 7.0 + 0.1;
        for (const POINT& step : steps)
            for (int i = 0; i < ring; ++i) {
                const double degrees = std::trunc(std::atan2(at.y - cy, at.x - cx) * 180 / 3.14159265358979323846);
                const COLORREF cellColour = CVaroDrawManager::HlsToRgbDegrees(degrees, ringLightness, 1);
                made.push_back(std::make_unique<CCellObj>(palette, cellColour, at.x, at.y, d, 16));
                at.x += step.x;
                at.y += step.y;
            }
    }
    return made;
}

std::vector<std::unique_ptr<CCellObj>> CVaroColorPickerCtrl::MakeGreyHexagons(RECT client, CPalette* palette)
{
    int s = std::min(RectHeight(client) / 2 - 2, RectWidth(client) / 13);
    if (s % 2 != 0)
        ++s;
    const int cy = client.top + RectHeight(client) / 2;
    const int e = static_cast<int>(s * 0.57735026 * 1.5);
    const int rows[2] = {cy - e / 2, cy + e - e / 2};

    std::vector<std::unique_ptr<CCellObj>> made;
    // The first pass measures the row from 0 to centre it; the second makes the cells.
    int start = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool create = pass == 1;
        if (create)
            made.push_back(std::make_unique<CCellObj>(palette, RGB(255, 255, 255), start + s, cy, 2 * s, 0));
        int x = start + 3 * s;
        int row = 0;
        for (int grey = 240; grey >= 30; grey -= 15) {
            if (create)
                made.push_back(std::make_unique<CCellObj>(palette, RGB(grey, grey, grey), x, rows[row], s, 7));
            x += s / 2;
            row = 1 - row;
        }
        if (create)
            made.push_back(std::make_unique<CCellObj>(palette, RGB(0, 0, 0), x + s - 1, cy, 2 * s, 0));
        else
            start = (client.right - s / 2 - x - 2 * s) / 2;
    }
    return made;
}

const std::vector<std::unique_ptr<CCellObj>>& CVaroColorPickerCtrl::GetCells()
{
    if (cells.empty() && m_hWnd && (type == ColourHexagon || type == GreyHexagons)) {
        RECT client;
        GetClientRect(&client);
        cells = type == ColourHexagon ? MakeColourHexagon(client, palette) : MakeGreyHexagons(client, palette);
    }
    return cells;
}

const CCellObj* CVaroColorPickerCtrl::FindMarkedCell()
{
    const CCellObj* marked = nullptr;
    for (const auto& cell : GetCells())
        if (cell->colour == colour)
            marked = cell.get();
    return marked;
}

void CVaroColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT item)
{
    HDC target = item->hDC;
    const RECT client = item->rcItem;
    HPALETTE paletteHandle = palette ? static_cast<HPALETTE>(palette->GetSafeHandle()) : nullptr;
    SelectedPalette targetPalette(target, paletteHandle);

    MemoryDcHandle memory(CreateCompatibleDC(target));
    BitmapHandle image(memory ? CreateCompatibleBitmap(target, RectWidth(client), RectHeight(client)) : nullptr);
    const bool buffered = memory && image;
    HDC dc = buffered ? memory.Get() : target;
    SelectedObject selectedImage(buffered ? dc : nullptr, buffered ? image.Get() : nullptr);
    SelectedPalette memoryPalette(buffered ? dc : nullptr, buffered ? paletteHandle : nullptr);
    if (buffered)
        SetWindowOrgEx(dc, client.left, client.top, nullptr);

    uiGlobals.DrawParentBackground(m_hWnd, dc, &client);
    switch (type) {
    case Preview: {
        const int middle = client.top + RectHeight(client) / 2;
        FillSolidRect(dc, {client.left, client.top, client.right, middle}, colour);
        FillSolidRect(dc, {client.left, middle, client.right, client.bottom}, currentColour);
        FrameWithColor(dc, client, uiGlobals.colorButtonDarkShadow);
        break;
    }
    case LuminanceBar:
        DrawLuminanceBar(dc, client);
        break;
    case HueSaturationField:
        DrawField(dc, client);
        break;
    default:
        DrawCells(dc);
        break;
    }
    if (buffered) {
        SetWindowOrgEx(dc, 0, 0, nullptr);
        BitBlt(target, client.left, client.top, RectWidth(client), RectHeight(client), dc, 0, 0, SRCCOPY);
    }
}

void CVaroColorPickerCtrl::DrawLuminanceBar(HDC dc, RECT client)
{
    const RECT range = LuminanceRange();
    for (int y = range.top; y <= range.bottom; ++y)
        FillSolidRect(dc, {client.left, y, client.left + barWidth, y + 1},
             CVaroDrawManager::HlsToRgbUnit(hue, LightnessAt(y), saturation));
    PaintCursor(dc, CursorRect());
}

void CVaroColorPickerCtrl::BuildFieldBitmap(HDC dc, SIZE size)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB};
    void* bits = nullptr;
    fieldBitmap.Reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    fieldSize = size;
    if (!fieldBitmap || !bits)
        return;
    auto* pixels = static_cast<DWORD*>(bits);
    // Few colours: blocks of 4 x 4 take the colour of their lower-left pixel.
    const int block = uiGlobals.bitsPerPixel > 8 ? 1 : 4;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const int sampleX = x - x % block;
            const int sampleY = std::min(y - y % block + block - 1, static_cast<int>(size.cy) - 1);
            const COLORREF c = CVaroDrawManager::HlsToRgbUnit(static_cast<double>(sampleX) / size.cx, 0.5,
                                                              static_cast<double>(size.cy - 1 - sampleY) / size.cy);
            pixels[y * size.cx + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
}

void CVaroColorPickerCtrl::DrawField(HDC dc, RECT client)
{
    const SIZE size = {RectWidth(client), RectHeight(client)};
    if (!fieldBitmap || fieldSize.cx != size.cx || fieldSize.cy != size.cy)
        BuildFieldBitmap(dc, size);
    if (fieldBitmap) {
        MemoryDcHandle source(CreateCompatibleDC(dc));
        SelectedObject selected(source, fieldBitmap);
        BitBlt(dc, client.left, client.top, size.cx, size.cy, source, 0, 0, SRCCOPY);
    }
    PaintCursor(dc, CursorRect());
    Draw3dFrame(dc, client, uiGlobals.colorButtonDarkShadow, uiGlobals.colorButtonHighlight);
}

void CVaroColorPickerCtrl::DrawCells(HDC dc)
{
    for (const auto& cell : GetCells())
        cell->Draw(dc);
    if (const CCellObj* marked = FindMarkedCell())
        marked->DrawSelection(dc);
}

void CVaroColorPickerCtrl::PaintCursor(HDC dc, RECT cursor)
{
    if (IsRectEmpty(&cursor))
        return;
    const BOOL focused = m_hWnd && ::GetFocus() == m_hWnd;
    if (type == HueSaturationField) {
        const int px = (cursor.left + cursor.right) / 2, py = (cursor.top + cursor.bottom) / 2;
        const COLORREF ink = focused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        FillSolidRect(dc, {px - 1, py - 7, px + 2, py - 2}, ink);
        FillSolidRect(dc, {px - 1, py + 3, px + 2, py + 8}, ink);
        FillSolidRect(dc, {px - 7, py - 1, px - 2, py + 2}, ink);
        FillSolidRect(dc, {px + 3, py - 1, px + 8, py + 2}, ink);
        return;
    }
    const POINT corners[3] = {
        {cursor.left, (cursor.top + cursor.bottom) / 2}, {cursor.right, cursor.top}, {cursor.right, cursor.bottom}};
    PenHandle pen(CreatePen(PS_SOLID, 1, uiGlobals.colorButtonText));
    BrushHandle brush(CreateSolidBrush(focused ? uiGlobals.colorButtonText : uiGlobals.colorButtonShadow));
    SelectedObject selectedPen(dc, pen);
    SelectedObject selectedBrush(dc, brush);
    Polygon(dc, corners, 3);
}

void CVaroColorPickerCtrl::NotifyParent(WORD code)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVaroColorPickerCtrl::PickAt(POINT point, UINT flags)
{
    RECT client;
    GetClientRect(&client);
    point.x = std::clamp<LONG>(point.x, client.left, std::max(client.left, client.right - 1));
    point.y = std::clamp<LONG>(point.y, client.top, std::max(client.top, client.bottom - 1));
    const RECT before = CursorRect();
    switch (type) {
    case LuminanceBar:
        lightness = LightnessAt(point.y);
        Recompute();
        break;
    case HueSaturationField: {
        const RECT cursor = CursorRect();
        const POINT at = {(cursor.left + cursor.right) / 2, (cursor.top + cursor.bottom) / 2};
        if (flags & MK_CONTROL)
            point.x = at.x;
        if (flags & MK_SHIFT)
            point.y = at.y;
        hue = static_cast<double>(point.x) / std::max(1L, client.right - client.left);
        saturation = 1 - static_cast<double>(point.y) / std::max(1L, client.bottom - client.top);
        Recompute();
        break;
    }
    case ColourHexagon:
    case GreyHexagons: {
        const auto& all = GetCells();
        auto hit = std::find_if(all.begin(), all.end(), [&](const auto& cell) { return cell->Contains(point); });
        if (hit == all.end())
            return;
        colour = (*hit)->colour;
        CVaroDrawManager::RgbToHls(colour, hue, saturation, lightness);
        Invalidate();
        break;
    }
    default:
        return;
    }
    const RECT oldCursor = Inflated(before, 1), newCursor = Inflated(CursorRect(), 1);
    if (type == LuminanceBar || type == HueSaturationField) {
        InvalidateRect(&oldCursor, FALSE);
        InvalidateRect(&newCursor, FALSE);
        if (type == LuminanceBar)
            Invalidate(FALSE);
    }
    NotifyParent(BN_CLICKED);
    UpdateWindow();
}

void CVaroColorPickerCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    SetCapture();
    SetFocus();
    PickAt(point, flags);
}

void CVaroColorPickerCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (::GetCapture() == m_hWnd)
        PickAt(point, flags);
}

void CVaroColorPickerCtrl::OnLButtonUp(UINT, CPoint)
{
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CVaroColorPickerCtrl::OnLButtonDblClk(UINT, CPoint)
{
    if (type == HueSaturationField || type == ColourHexagon || type == GreyHexagons)
        NotifyParent(BN_DOUBLECLICKED);
    else
        Default();
}

void CVaroColorPickerCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    double* value = nullptr;
    double step = 0;
    if (type == LuminanceBar && (key == VK_UP || key == VK_DOWN)) {
        value = &lightness;
        step = key == VK_UP ? keyStep : -keyStep;
    } else if (type == HueSaturationField && (key == VK_LEFT || key == VK_RIGHT)) {
        value = &hue;
        step = key == VK_RIGHT ? keyStep : -keyStep;
    } else if (type == HueSaturationField && (key == VK_UP || key == VK_DOWN)) {
        value = &saturation;
        step = key == VK_UP ? keyStep : -keyStep;
    }
    const double moved = value ? std::clamp(*value + step, 0.0, 1.0) : 0;
    if (!value || moved == *value) {
        Default();
        return;
    }
    *value = moved;
    Recompute();
    Invalidate(FALSE);
    NotifyParent(BN_CLICKED);
    UpdateWindow();
}

void CVaroColorPickerCtrl::OnSize(UINT, int, int)
{
    fieldBitmap.Reset();
    Invalidate();
}

BOOL CVaroColorPickerCtrl::OnQueryNewPalette()
{
    Invalidate();
    return FALSE;
}

void CVaroColorPickerCtrl::OnPaletteChanged(CWnd* changer)
{
    if (changer != this)
        Invalidate();
}
