// A window of its own that shows the magnitude spectrum of each channel at
// one position, stacked from top to bottom, between an intensity axis on the
// left and a frequency axis at the bottom. It keeps the data and only draws it.
#pragma once

#include <memory>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "dialogs/AXControl.h"
#include "frames/MDIChildWnd.h"

class CDC;

class CSpectrumFrame : public CVaroMDIChildWnd
{
public:
    // The spectrum holds nBins linear magnitudes per channel, channel after
    // channel, evenly spaced from 0 Hz to half the rate.
    CSpectrumFrame(std::unique_ptr<float[]> pSpectrum, int nBins, int nSampleRate, int nChannels);
    ~CSpectrumFrame() override;

    // The plots of every channel and the strips between them, in a client
    // area of that size (nothing for no channels).
    void DrawPlots(CDC* pDC, const CRect& client) const;
    // One channel's bins as vertical lines from the bottom of the plot,
    // -90 dB at the bottom and 0 dB at the top.
    void DrawSpectrum(CDC* pDC, const CRect& plot, int nChannel) const;

    CAXControl m_intensityAxis;
    CAXControl m_frequencyAxis;
    CComPtr<ILevelAxis> m_pFrequencyAxis;
    CComPtr<ILevelAxis> m_pIntensityAxis;
    std::unique_ptr<float[]> m_pSpectrum;
    int m_nSampleRate;
    int m_nChannels;
    int m_nBins;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnKillFocus(CWnd* pNewWnd);
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);

    DECLARE_MESSAGE_MAP()
};
