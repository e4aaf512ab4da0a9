#pragma once
// The time ruler over a waveform display: ticks and labels for the view's
// range in one of six time formats.
#include "ControlBase.h"
#include "TimeFormat.h"

class CTimeRuler : public CControlBase, public IDispatchImpl<ITimeRuler, &IID_ITimeRuler, &LIBID_AudioCore>
{
public:
    CTimeRuler() : CControlBase(CLSID_TimeRuler, IID_NULL, {400, 24}) {}
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP get_ViewStart(LONGLONG* pos) override;
    STDMETHODIMP put_ViewStart(LONGLONG pos) override;
    STDMETHODIMP get_ViewEnd(LONGLONG* pos) override;
    STDMETHODIMP put_ViewEnd(LONGLONG pos) override;
    STDMETHODIMP get_SampleRate(LONGLONG* rate) override;
    STDMETHODIMP put_SampleRate(LONGLONG rate) override;
    STDMETHODIMP get_BeatsPerBar(SHORT* beats) override;
    STDMETHODIMP put_BeatsPerBar(SHORT beats) override;
    STDMETHODIMP get_SamplesPerBeat(LONGLONG* frames) override;
    STDMETHODIMP put_SamplesPerBeat(LONGLONG frames) override;
    STDMETHODIMP get_TimeFormat(LONG* mode) override;
    STDMETHODIMP put_TimeFormat(LONG mode) override;
    STDMETHODIMP get_BackColor(OLE_COLOR* color) override;
    STDMETHODIMP put_BackColor(OLE_COLOR color) override;
    STDMETHODIMP get_ForeColor(OLE_COLOR* color) override;
    STDMETHODIMP put_ForeColor(OLE_COLOR color) override;

protected:
    IDispatch* ControlDispatch() override { return static_cast<ITimeRuler*>(this); }
    void OnDraw(HDC dc, const RECT& bounds) override;

private:
    // The distance of labelled ticks in frames: the smallest step of the
    // mode's natural units that leaves minimumPixels between labels.
    LONGLONG TickStep(LONGLONG span, int width, int minimumPixels) const;

    LONGLONG m_viewStart = 0;
    LONGLONG m_viewEnd = 44100;
    TimeFormatSettings m_settings;
    OLE_COLOR m_backColor = 0x80000000 | COLOR_BTNFACE;
    OLE_COLOR m_foreColor = 0x80000000 | COLOR_BTNTEXT;
};
