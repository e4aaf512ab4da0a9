#include "LevelAxis.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

HRESULT CLevelAxis::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ILevelAxis)
        return Answer(static_cast<ILevelAxis*>(this), object);
    return FindControlInterface(iid, object);
}

STDMETHODIMP CLevelAxis::get_Caption(BSTR* caption)
{
    if (!caption)
        return E_POINTER;
    *caption = AnsiToBstr(m_caption);
    return *caption ? S_OK : E_OUTOFMEMORY;
}
STDMETHODIMP CLevelAxis::put_Caption(BSTR caption) { PUT_VALUE(m_caption, BstrToAnsi(caption)); }
STDMETHODIMP CLevelAxis::get_Minimum(LONG* value) { GET_VALUE(value, m_minimum); }
STDMETHODIMP CLevelAxis::put_Minimum(LONG value) { PUT_VALUE(m_minimum, value); }
STDMETHODIMP CLevelAxis::get_Maximum(LONG* value) { GET_VALUE(value, m_maximum); }
STDMETHODIMP CLevelAxis::put_Maximum(LONG value) { PUT_VALUE(m_maximum, value); }
STDMETHODIMP CLevelAxis::get_Horizontal(LONG* value) { GET_VALUE(value, m_horizontal); }
STDMETHODIMP CLevelAxis::put_Horizontal(LONG value) { PUT_VALUE(m_horizontal, value); }
STDMETHODIMP CLevelAxis::get_ShowLabels(LONG* value) { GET_VALUE(value, m_showLabels); }
STDMETHODIMP CLevelAxis::put_ShowLabels(LONG value) { PUT_VALUE(m_showLabels, value); }
STDMETHODIMP CLevelAxis::get_LeftMargin(LONG* pixels) { GET_VALUE(pixels, m_leftMargin); }
STDMETHODIMP CLevelAxis::put_LeftMargin(LONG pixels) { PUT_VALUE(m_leftMargin, std::max<LONG>(0, pixels)); }
STDMETHODIMP CLevelAxis::get_TopMargin(LONG* pixels) { GET_VALUE(pixels, m_topMargin); }
STDMETHODIMP CLevelAxis::put_TopMargin(LONG pixels) { PUT_VALUE(m_topMargin, std::max<LONG>(0, pixels)); }
STDMETHODIMP CLevelAxis::get_RightMargin(LONG* pixels) { GET_VALUE(pixels, m_rightMargin); }
STDMETHODIMP CLevelAxis::put_RightMargin(LONG pixels) { PUT_VALUE(m_rightMargin, std::max<LONG>(0, pixels)); }
STDMETHODIMP CLevelAxis::get_BottomMargin(LONG* pixels) { GET_VALUE(pixels, m_bottomMargin); }
STDMETHODIMP CLevelAxis::put_BottomMargin(LONG pixels) { PUT_VALUE(m_bottomMargin, std::max<LONG>(0, pixels)); }
STDMETHODIMP CLevelAxis::get_LogScale(LONG* value) { GET_VALUE(value, m_logScale); }
STDMETHODIMP CLevelAxis::put_LogScale(LONG value) { PUT_VALUE(m_logScale, value); }
STDMETHODIMP CLevelAxis::get_ChannelCount(LONG* count) { GET_VALUE(count, m_channelCount); }
STDMETHODIMP CLevelAxis::get_Divisions(LONG* value) { GET_VALUE(value, m_divisions); }
STDMETHODIMP CLevelAxis::get_BackColor(OLE_COLOR* color) { GET_VALUE(color, m_backColor); }
STDMETHODIMP CLevelAxis::put_BackColor(OLE_COLOR color) { PUT_VALUE(m_backColor, color); }
STDMETHODIMP CLevelAxis::get_ForeColor(OLE_COLOR* color) { GET_VALUE(color, m_foreColor); }
STDMETHODIMP CLevelAxis::put_ForeColor(OLE_COLOR color) { PUT_VALUE(m_foreColor, color); }
STDMETHODIMP CLevelAxis::get_DecibelScale(VARIANT_BOOL* on) { GET_VALUE(on, m_decibels ? VARIANT_TRUE : VARIANT_FALSE); }
STDMETHODIMP CLevelAxis::put_DecibelScale(VARIANT_BOOL on) { PUT_VALUE(m_decibels, on != VARIANT_FALSE); }

STDMETHODIMP CLevelAxis::put_ChannelCount(LONG count)
{
    if (count < 0 || count > 64)
        return E_INVALIDARG;
    PUT_VALUE(m_channelCount, count);
}

STDMETHODIMP CLevelAxis::put_Divisions(LONG value)
{
    if (value < 0 || value > 1000)
        return E_INVALIDARG;
    PUT_VALUE(m_divisions, value);
}

std::string CLevelAxis::Label(LONG value) const
{
    char text[32];
    if (!m_decibels) {
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
        return text;
    }
    const double full = std::max(std::abs(static_cast<double>(m_minimum)), std::abs(static_cast<double>(m_maximum)));
    if (value == 0 || full == 0)
        return "-inf";
    std::snprintf(text, sizeof text, "%.0f", 20.0 * std::log10(std::abs(value) / full));
    return text;
}

void CLevelAxis::DrawScale(HDC dc, const RECT& scale) const
{
    const int height = scale.bottom - scale.top;
    const LONG divisions = std::max<LONG>(1, m_divisions);
    const int tickX = m_horizontal ? scale.left : scale.right - 1;
    for (LONG i = 0; i <= divisions; ++i) {
        const int y = scale.top + static_cast<int>(static_cast<LONGLONG>(i) * (height - 1) / divisions);
        const LONG value = m_maximum - static_cast<LONG>(static_cast<LONGLONG>(i) * (m_maximum - m_minimum) / divisions);
        MoveToEx(dc, tickX - 4, y, nullptr);
        LineTo(dc, tickX + 1, y);
        if (m_showLabels) {
            const std::string text = Label(value);
            RECT label = {scale.left, y - 7, scale.right - 6, y + 7};
            DrawTextA(dc, text.c_str(), -1, &label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        }
    }
}

void CLevelAxis::OnDraw(HDC dc, const RECT& bounds)
{
    FillSolid(dc, bounds, ResolveColor(m_backColor));
    const COLORREF fore = ResolveColor(m_foreColor);
    const PenHandle pen(CreatePen(PS_SOLID, 1, fore));
    const SavedDcState saved(dc);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fore);
    const RECT inner = {bounds.left + m_leftMargin, bounds.top + m_topMargin, bounds.right - m_rightMargin,
                        bounds.bottom - m_bottomMargin};
    const LONG channels = std::max<LONG>(1, m_channelCount);
    const int height = inner.bottom - inner.top;
    for (LONG c = 0; c < channels && height > 0; ++c) {
        const RECT scale = {inner.left, inner.top + static_cast<int>(c * height / channels), inner.right,
                            inner.top + static_cast<int>((c + 1) * height / channels)};
        DrawScale(dc, scale);
    }
    if (!m_caption.empty())
        TextOutA(dc, bounds.left + 2, bounds.top + 1, m_caption.c_str(), static_cast<int>(m_caption.size()));
}
