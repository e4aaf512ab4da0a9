#include "SliderControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windowsx.h>

#include "classlib/gdi/GdiHandle.h"

namespace {
const int kThumbWidth = 8;

// The height of the line that shows the value: the text and a little air.
int ValueLineHeight()
{
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return std::abs(font.lfHeight) + 4;
}
} // namespace

CSliderControl::CSliderControl(const CLSID& clsid) : CControlBase(clsid, DIID_ILevelControlEvents, {120, 24}) {}

HRESULT CSliderControl::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ILevelControl)
        return Answer(static_cast<ILevelControl*>(this), object);
    return FindControlInterface(iid, object);
}

STDMETHODIMP CSliderControl::get_Style(LONG* style) { GET_VALUE(style, m_style); }

STDMETHODIMP CSliderControl::put_Style(LONG style)
{
    m_style = style;
    Redraw();
    return S_OK;
}

STDMETHODIMP CSliderControl::get_Unit(BSTR* unit)
{
    if (!unit)
        return E_POINTER;
    *unit = AnsiToBstr(m_unit);
    return *unit ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CSliderControl::put_Unit(BSTR unit)
{
    m_unit = BstrToAnsi(unit);
    Redraw();
    return S_OK;
}

STDMETHODIMP CSliderControl::get_Minimum(LONG* value) { GET_VALUE(value, m_minimum); }

STDMETHODIMP CSliderControl::put_Minimum(LONG value)
{
    m_minimum = value;
    m_maximum = std::max(m_maximum, value);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    Redraw();
    return S_OK;
}

STDMETHODIMP CSliderControl::get_Maximum(LONG* value) { GET_VALUE(value, m_maximum); }

STDMETHODIMP CSliderControl::put_Maximum(LONG value)
{
    m_maximum = value;
    m_minimum = std::min(m_minimum, value);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    Redraw();
    return S_OK;
}

STDMETHODIMP CSliderControl::get_Value(LONG* value) { GET_VALUE(value, m_value); }

STDMETHODIMP CSliderControl::put_Value(LONG value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    Redraw();
    return S_OK;
}

bool CSliderControl::IsVertical() const
{
    return (m_style & kVerticalSlider) != 0;
}

RECT CSliderControl::ValueRect() const
{
    RECT client = ClientRect();
    if (m_unit.empty())
        return {client.left, client.bottom, client.right, client.bottom};
    return {client.left, std::max(client.top, client.bottom - ValueLineHeight()), client.right, client.bottom};
}

RECT CSliderControl::TrackRect() const
{
    RECT client = ClientRect();
    client.bottom = ValueRect().top;
    if (IsVertical())
        return {client.left, client.top + kThumbWidth / 2, client.right, client.bottom - kThumbWidth / 2};
    return {client.left + kThumbWidth / 2, client.top, client.right - kThumbWidth / 2, client.bottom};
}

LONG CSliderControl::ValueAt(POINT point) const
{
    const RECT track = TrackRect();
    // A vertical fader grows upwards: its minimum is at the bottom.
    const LONG length = std::max<LONG>(1, IsVertical() ? track.bottom - track.top : track.right - track.left);
    const LONG along = IsVertical() ? track.bottom - point.y : point.x - track.left;
    const LONG offset = std::clamp<LONG>(along, 0, length);
    const long long span = static_cast<long long>(m_maximum) - m_minimum;
    return static_cast<LONG>(m_minimum + (span * offset + length / 2) / length);
}

void CSliderControl::MoveTo(LONG value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    Redraw();
    Fire(1, {VariantLong(m_value)});
}

void CSliderControl::OnDraw(HDC dc, const RECT& bounds)
{
    FillSolid(dc, bounds, GetSysColor(COLOR_BTNFACE));
    const RECT track = TrackRect();
    const long long span = std::max<long long>(1, static_cast<long long>(m_maximum) - m_minimum);
    const long long position = static_cast<long long>(m_value) - m_minimum;
    RECT groove;
    RECT thumb;
    if (IsVertical()) {
        const int middle = (bounds.left + bounds.right) / 2;
        groove = {middle - 2, track.top, middle + 2, track.bottom};
        const int y = track.bottom - static_cast<int>(position * (track.bottom - track.top) / span);
        thumb = {bounds.left + 2, y - kThumbWidth / 2, bounds.right - 2, y + kThumbWidth / 2};
    } else {
        const int middle = (track.top + track.bottom) / 2;
        groove = {track.left, middle - 2, track.right, middle + 2};
        const int x = track.left + static_cast<int>(position * (track.right - track.left) / span);
        thumb = {x - kThumbWidth / 2, track.top + 2, x + kThumbWidth / 2, track.bottom - 2};
    }
    DrawEdge(dc, &groove, EDGE_SUNKEN, BF_RECT);
    DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawValue(dc);
}

void CSliderControl::DrawValue(HDC dc) const
{
    if (m_unit.empty())
        return;
    RECT line = ValueRect();
    char text[64];
    std::snprintf(text, sizeof text, "%s%ld.%ld %s", m_value < 0 ? "-" : "", std::labs(m_value) / 10,
                  std::labs(m_value) % 10, m_unit.c_str());
    const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, text, -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CSliderControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        m_dragging = true;
        SetCapture(Window());
        MoveTo(ValueAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            MoveTo(ValueAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (m_dragging) {
            m_dragging = false;
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        const LONG step = std::max<LONG>(1, (m_maximum - m_minimum) / 100);
        if (wParam == VK_LEFT || wParam == VK_DOWN)
            MoveTo(m_value - step);
        else if (wParam == VK_RIGHT || wParam == VK_UP)
            MoveTo(m_value + step);
        else if (wParam == VK_HOME)
            MoveTo(m_minimum);
        else if (wParam == VK_END)
            MoveTo(m_maximum);
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}
