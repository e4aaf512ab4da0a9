#include "LevelAxis.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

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

int CLevelAxis::TickAt(const RECT& scale, LONG division) const
{
    const LONG divisions = std::max<LONG>(1, m_divisions);
    const int first = m_horizontal ? scale.left : scale.top;
    const int length = m_horizontal ? scale.right - scale.left : scale.bottom - scale.top;
    return first + static_cast<int>(static_cast<LONGLONG>(division) * (length - 1) / divisions);
}

std::string CLevelAxis::LabelOf(LONG division) const
{
    // Minimum on the left of a horizontal scale, as a colour strip runs;
    // maximum on top of a vertical one.
    const LONG divisions = std::max<LONG>(1, m_divisions);
    const LONG step = static_cast<LONG>(static_cast<LONGLONG>(division) * (m_maximum - m_minimum) / divisions);
    return Label(m_horizontal ? m_minimum + step : m_maximum - step);
}

// A label sits beside its tick, moved inside the scale at the scale's ends.
RECT CLevelAxis::LabelRect(HDC dc, const RECT& scale, LONG division) const
{
    const std::string text = LabelOf(division);
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const int at = TickAt(scale, division);
    const int first = m_horizontal ? scale.left : scale.top;
    const int last = m_horizontal ? scale.right : scale.bottom;
    const int size = m_horizontal ? extent.cx : extent.cy;
    const int begin = std::max(first, std::min(at - size / 2, last - size));
    return m_horizontal ? RECT{begin, scale.top + 5, begin + size, scale.top + 5 + extent.cy}
                        : RECT{scale.right - 6 - extent.cx, begin, scale.right - 6, begin + size};
}

// Every how many divisions a label of a vertical scale fits: the fewest
// divisions, out of those that divide the scale evenly, whose labels keep a
// few pixels apart. Taken alike for every channel, the channels read the
// same.
LONG CLevelAxis::LabelStride(HDC dc, const RECT& scale) const
{
    const LONG divisions = std::max<LONG>(1, m_divisions);
    for (LONG stride = 1; stride < divisions; ++stride) {
        if (divisions % stride != 0)
            continue;
        bool apart = true;
        for (LONG i = 0; i + stride <= divisions && apart; i += stride) {
            const RECT one = LabelRect(dc, scale, i);
            const RECT next = LabelRect(dc, scale, i + stride);
            apart = next.top >= one.bottom + kLabelGap;
        }
        if (apart)
            return stride;
    }
    return divisions;
}

// A label that would come too close to the caption or to the last one drawn,
// or that would leave the control, is skipped, so that none overlap.
void CLevelAxis::DrawScale(HDC dc, const RECT& scale, const RECT& bounds, LONG stride, int lastEnd) const
{
    const LONG divisions = std::max<LONG>(1, m_divisions);
    for (LONG i = 0; i <= divisions; ++i) {
        const int at = TickAt(scale, i);
        if (m_horizontal) {
            MoveToEx(dc, at, scale.top, nullptr);
            LineTo(dc, at, scale.top + 5);
        } else {
            MoveToEx(dc, scale.right - 5, at, nullptr);
            LineTo(dc, scale.right, at);
        }
        if (!m_showLabels || i % stride != 0)
            continue;
        RECT label = LabelRect(dc, scale, i);
        const int begin = m_horizontal ? label.left : label.top;
        RECT inside;
        IntersectRect(&inside, &label, &bounds);
        if (begin < lastEnd + kLabelGap || !EqualRect(&inside, &label))
            continue;
        DrawTextA(dc, LabelOf(i).c_str(), -1, &label, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
        lastEnd = m_horizontal ? label.right : label.bottom;
    }
}

// The caption goes into the margin before the scale (above a vertical one,
// left of a horizontal one), wrapped at its words; where it does not fit
// there it stays in the top-left corner. Returns where the caption ends along
// the scale, for the labels to keep clear of it.
int CLevelAxis::DrawCaption(HDC dc, const RECT& bounds) const
{
    RECT box = {bounds.left + 2, bounds.top + 1, bounds.right - 2, bounds.top + m_topMargin};
    if (m_horizontal)
        box = {bounds.left + 2, bounds.top + 1, bounds.left + m_leftMargin - 2, bounds.bottom};
    RECT needed = box;
    DrawTextA(dc, m_caption.c_str(), -1, &needed, DT_WORDBREAK | DT_CALCRECT);
    if (needed.right > box.right || needed.bottom > box.bottom) {
        TextOutA(dc, bounds.left + 2, bounds.top + 1, m_caption.c_str(), static_cast<int>(m_caption.size()));
        return INT_MIN;
    }
    if (m_horizontal)
        OffsetRect(&needed, 0, (box.bottom - needed.bottom) / 2);
    DrawTextA(dc, m_caption.c_str(), -1, &needed, DT_WORDBREAK);
    return m_horizontal ? needed.right : needed.bottom;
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
    const int captionEnd = m_caption.empty() ? INT_MIN : DrawCaption(dc, bounds);
    if (m_horizontal) {
        // One scale: its labels are taken as they fit, from its start on.
        if (inner.right > inner.left)
            DrawScale(dc, inner, bounds, 1, captionEnd);
        return;
    }
    const LONG channels = std::max<LONG>(1, m_channelCount);
    const int height = inner.bottom - inner.top;
    if (height <= 0)
        return;
    std::vector<RECT> scales;
    for (LONG c = 0; c < channels; ++c)
        scales.push_back({inner.left, inner.top + static_cast<int>(c * height / channels), inner.right,
                          inner.top + static_cast<int>((c + 1) * height / channels)});
    LONG stride = 1;
    for (const RECT& scale : scales)
        stride = std::max(stride, LabelStride(dc, scale));
    // Each channel's labels stay inside its own scale: only the first one
    // meets the caption.
    for (size_t c = 0; c < scales.size(); ++c)
        DrawScale(dc, scales[c], bounds, stride, c == 0 ? captionEnd : INT_MIN);
}
