#include "TimeRuler.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <vector>

HRESULT CTimeRuler::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_ITimeRuler)
        return Answer(static_cast<ITimeRuler*>(this), object);
    return FindControlInterface(iid, object);
}

STDMETHODIMP CTimeRuler::get_ViewStart(LONGLONG* pos) { GET_VALUE(pos, m_viewStart); }
STDMETHODIMP CTimeRuler::put_ViewStart(LONGLONG pos) { PUT_VALUE(m_viewStart, pos); }
STDMETHODIMP CTimeRuler::get_ViewEnd(LONGLONG* pos) { GET_VALUE(pos, m_viewEnd); }
STDMETHODIMP CTimeRuler::put_ViewEnd(LONGLONG pos) { PUT_VALUE(m_viewEnd, pos); }
STDMETHODIMP CTimeRuler::get_SampleRate(LONGLONG* rate) { GET_VALUE(rate, m_settings.sampleRate); }
STDMETHODIMP CTimeRuler::put_SampleRate(LONGLONG rate) { PUT_VALUE(m_settings.sampleRate, rate); }
STDMETHODIMP CTimeRuler::get_BeatsPerBar(SHORT* beats) { GET_VALUE(beats, static_cast<SHORT>(m_settings.beatsPerBar)); }
STDMETHODIMP CTimeRuler::put_BeatsPerBar(SHORT beats) { PUT_VALUE(m_settings.beatsPerBar, beats); }
STDMETHODIMP CTimeRuler::get_SamplesPerBeat(LONGLONG* frames) { GET_VALUE(frames, m_settings.samplesPerBeat); }
STDMETHODIMP CTimeRuler::put_SamplesPerBeat(LONGLONG frames) { PUT_VALUE(m_settings.samplesPerBeat, frames); }
STDMETHODIMP CTimeRuler::get_TimeFormat(LONG* mode) { GET_VALUE(mode, m_settings.mode); }
STDMETHODIMP CTimeRuler::get_BackColor(OLE_COLOR* color) { GET_VALUE(color, m_backColor); }
STDMETHODIMP CTimeRuler::put_BackColor(OLE_COLOR color) { PUT_VALUE(m_backColor, color); }
STDMETHODIMP CTimeRuler::get_ForeColor(OLE_COLOR* color) { GET_VALUE(color, m_foreColor); }
STDMETHODIMP CTimeRuler::put_ForeColor(OLE_COLOR color) { PUT_VALUE(m_foreColor, color); }

STDMETHODIMP CTimeRuler::put_TimeFormat(LONG mode)
{
    if (mode < 0 || mode > 5)
        return E_INVALIDARG;
    PUT_VALUE(m_settings.mode, mode);
}

LONGLONG CTimeRuler::TickStep(LONGLONG span, int width, int minimumPixels) const
{
    const LONGLONG r = Positive(m_settings.sampleRate);
    std::vector<LONGLONG> steps;
    if (m_settings.mode == 2) {
        const LONGLONG beat = Positive(m_settings.samplesPerBeat);
        const LONGLONG bar = beat * Positive(m_settings.beatsPerBar);
        steps = {beat, 2 * beat, bar};
        for (LONGLONG bars = 2; bars < 1000000; bars *= 2)
            steps.push_back(bar * bars);
    } else if (m_settings.mode == 4) {
        for (LONGLONG decade = 1; decade < 1000000000000LL; decade *= 10)
            for (LONGLONG factor : {1, 2, 5})
                steps.push_back(decade * factor);
    } else {
        // Milliseconds up to hours, in the steps a clock reads well.
        for (LONGLONG ms : {1LL, 2LL, 5LL, 10LL, 20LL, 50LL, 100LL, 200LL, 500LL, 1000LL, 2000LL, 5000LL, 10000LL,
                            15000LL, 30000LL, 60000LL, 120000LL, 300000LL, 600000LL, 900000LL, 1800000LL, 3600000LL,
                            7200000LL, 18000000LL, 36000000LL})
            steps.push_back(std::max<LONGLONG>(1, ms * r / 1000));
    }
    for (LONGLONG step : steps)
        if (step * width >= span * minimumPixels)
            return step;
    return steps.back();
}

void CTimeRuler::OnDraw(HDC dc, const RECT& bounds)
{
    FillSolid(dc, bounds, ResolveColor(m_backColor));
    const int width = bounds.right - bounds.left;
    const LONGLONG span = m_viewEnd - m_viewStart;
    if (width <= 0 || span <= 0)
        return;
    const COLORREF fore = ResolveColor(m_foreColor);
    const PenHandle pen(CreatePen(PS_SOLID, 1, fore));
    const SavedDcState saved(dc);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fore);
    MoveToEx(dc, bounds.left, bounds.bottom - 1, nullptr);
    LineTo(dc, bounds.right, bounds.bottom - 1);

    const LONGLONG step = TickStep(span, width, 90);
    const LONGLONG minor = std::max<LONGLONG>(1, step / 5);
    for (LONGLONG tick = (std::max<LONGLONG>(0, m_viewStart) + minor - 1) / minor * minor; tick <= m_viewEnd;
         tick += minor) {
        const int x = bounds.left + static_cast<int>((tick - m_viewStart) * width / span);
        const bool major = tick % step == 0;
        MoveToEx(dc, x, bounds.bottom - (major ? 10 : 5), nullptr);
        LineTo(dc, x, bounds.bottom);
        if (major) {
            const std::string text = FormatTime(tick, m_settings);
            TextOutA(dc, x + 2, bounds.top + 1, text.c_str(), static_cast<int>(text.size()));
        }
    }
}
