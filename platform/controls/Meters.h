#pragma once
// The meters fed with the audio being played or recorded.
#include "AnalyzerControl.h"

#include <string>
#include <vector>

// Peak level of the latest block per channel, in decibels from -60 to 0:
// upright bars when the meter is taller than wide, else lying ones. Small
// enough to fit a narrow pane whole.
class CLevelMeter : public CAnalyzerControl
{
public:
    CLevelMeter() : CAnalyzerControl(CLSID_LevelMeter, {40, 40}) {}

protected:
    void Analyze(LONGLONG pos, const float* samples, LONGLONG frames) override;
    void Reset() override { m_peaks.assign(m_channels, 0.0f); }
    void OnDraw(HDC dc, const RECT& bounds) override;

private:
    std::vector<float> m_peaks;
};

// The position of the latest block as a clock, in a chosen colour.
class CPositionDisplay : public CAnalyzerControl, public IDispatchImpl<IDisplayColor, &IID_IDisplayColor, &LIBID_AudioCore>
{
public:
    CPositionDisplay() : CAnalyzerControl(CLSID_PositionDisplay, {180, 60}) {}
    HRESULT FindInterface(REFIID iid, void** object);
    STDMETHODIMP SetColor(OLE_COLOR color) override;

protected:
    IDispatch* ControlDispatch() override { return static_cast<IAnalyzer*>(this); }
    void Analyze(LONGLONG pos, const float* samples, LONGLONG frames) override;
    void Reset() override { m_position = 0; }
    void OnDraw(HDC dc, const RECT& bounds) override;

private:
    LONGLONG m_position = 0;
    OLE_COLOR m_color = RGB(0, 255, 0);
};

// The magnitude spectrum of the latest frames (all channels mixed), as bars.
class CFftAnalyzer : public CAnalyzerControl
{
public:
    static constexpr int kSize = 512;
    CFftAnalyzer() : CAnalyzerControl(CLSID_FftAnalyzer, {256, 100}) {}

protected:
    void Analyze(LONGLONG pos, const float* samples, LONGLONG frames) override;
    void Reset() override { m_magnitudes.assign(kSize / 2, 0.0f); }
    void OnDraw(HDC dc, const RECT& bounds) override;

private:
    std::vector<float> m_magnitudes = std::vector<float>(kSize / 2, 0.0f);
};

// The correlation of the first two channels, from -1 (opposed) to +1 (alike).
class CPhaseCorrelationMeter : public CAnalyzerControl
{
public:
    CPhaseCorrelationMeter() : CAnalyzerControl(CLSID_PhaseCorrelationMeter, {200, 20}) {}

protected:
    void Analyze(LONGLONG pos, const float* samples, LONGLONG frames) override;
    void Reset() override { m_correlation = 0.0; }
    void OnDraw(HDC dc, const RECT& bounds) override;

private:
    double m_correlation = 0.0;
};

// The magnitudes of a real signal's frequencies 0 to size/2 - 1 (size a power of two).
std::vector<float> MagnitudeSpectrum(const std::vector<float>& signal);
