#pragma once
// The view of a spectrogram or wavelet window: one band per channel with
// time running left to right and frequency bottom to top, a time ruler
// above, a frequency axis on the left and the intensity scale with its
// colour strip below. Pressing or dragging the left button over a map reads
// out the position, frequency and intensity under the cursor.
#include "ColorMap.h"
#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "classlib/docview/View.h"
#include "dialogs/AXControl.h"

class CAudioDoc;

class CColorMapView : public CView
{
    DECLARE_DYNCREATE(CColorMapView)

public:
    // Where the maps lie in a client area of the size for some channels.
    struct Layout
    {
        Layout(int cx, int cy, int nChannels);
        // The rectangle of band i (from the top).
        CRect Band(int i) const;
        bool HasBands() const { return channels > 0 && band > 0; }

        CRect map;
        int band;      // the height of one band
        int channels;
    };
    static constexpr int kBandGap = 8;

    CColorMapView();
    ~CColorMapView() override;

    CAudioDoc* GetDocument() const;

    // The range of the recording that the maps cover.
    void SetRange(const CSection& range);
    // Takes over the maps (leaving the array empty) for the kind of window.
    void SetMaps(int nKind, CColorMapArray& maps);
    const CColorMapArray& GetMaps() const { return m_maps; }
    int GetKind() const { return m_nKind; }
    CString GetReadoutText() const { return m_readout; }
    // What the window title carries after the document's title.
    CString GetTitleSuffix() const;

    void OnDraw(CDC* pDC) override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);

protected:
    // Every channel gets a 1 x 1 map of palette 0 with pixel 0.
    virtual void CreateEmptyMaps(CColorMapArray& maps);

private:
    void CreateControls();
    void InitEmptyMaps();
    void BuildLegend();
    void ShowReadout(CPoint point);
    Layout CurrentLayout() const;
    int BandCount() const;

    CAXControl m_wndFrequencyAxis;
    CAXControl m_wndTimeRuler;
    CAXControl m_wndIntensityScale;
    CComPtr<ILevelAxis> m_frequencyAxis;
    CComPtr<ITimeRuler> m_timeRuler;
    CComPtr<ILevelAxis> m_intensityScale;

    CString m_readout;
    CColorMap m_legend;
    CColorMapArray m_maps;
    int m_nKind = 0;
    short m_nChannels = 0;
    long m_nSampleRate = 0;
    CSection m_range;

    DECLARE_MESSAGE_MAP()
};
