#pragma once
// The level axis beside a waveform or spectrum: one scale per channel from
// the maximum at the top to the minimum at the bottom, labelled linearly or
// in decibels.
#include "ControlBase.h"

#include <string>

class CLevelAxis : public CControlBase, public IDispatchImpl<ILevelAxis, &IID_ILevelAxis, &LIBID_AudioCore>
{
public:
    CLevelAxis() : CControlBase(CLSID_LevelAxis, IID_NULL, {40, 200}) {}
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP get_Caption(BSTR* caption) override;
    STDMETHODIMP put_Caption(BSTR caption) override;
    STDMETHODIMP get_Minimum(LONG* value) override;
    STDMETHODIMP put_Minimum(LONG value) override;
    STDMETHODIMP get_Maximum(LONG* value) override;
    STDMETHODIMP put_Maximum(LONG value) override;
    STDMETHODIMP get_Horizontal(LONG* value) override;
    STDMETHODIMP put_Horizontal(LONG value) override;
    STDMETHODIMP get_ShowLabels(LONG* value) override;
    STDMETHODIMP put_ShowLabels(LONG value) override;
    STDMETHODIMP get_LeftMargin(LONG* pixels) override;
    STDMETHODIMP put_LeftMargin(LONG pixels) override;
    STDMETHODIMP get_TopMargin(LONG* pixels) override;
    STDMETHODIMP put_TopMargin(LONG pixels) override;
    STDMETHODIMP get_RightMargin(LONG* pixels) override;
    STDMETHODIMP put_RightMargin(LONG pixels) override;
    STDMETHODIMP get_BottomMargin(LONG* pixels) override;
    STDMETHODIMP put_BottomMargin(LONG pixels) override;
    STDMETHODIMP get_LogScale(LONG* value) override;
    STDMETHODIMP put_LogScale(LONG value) override;
    STDMETHODIMP get_ChannelCount(LONG* count) override;
    STDMETHODIMP put_ChannelCount(LONG count) override;
    STDMETHODIMP get_Divisions(LONG* value) override;
    STDMETHODIMP put_Divisions(LONG value) override;
    STDMETHODIMP get_BackColor(OLE_COLOR* color) override;
    STDMETHODIMP put_BackColor(OLE_COLOR color) override;
    STDMETHODIMP get_ForeColor(OLE_COLOR* color) override;
    STDMETHODIMP put_ForeColor(OLE_COLOR color) override;
    STDMETHODIMP get_DecibelScale(VARIANT_BOOL* on) override;
    STDMETHODIMP put_DecibelScale(VARIANT_BOOL on) override;

protected:
    IDispatch* ControlDispatch() override { return static_cast<ILevelAxis*>(this); }
    void OnDraw(HDC dc, const RECT& bounds) override;

private:
    // The label of a value: itself, or in decibels of the largest magnitude.
    std::string Label(LONG value) const;
    // Where the tick of a division is along the scale, its label's text and
    // where that label goes.
    int TickAt(const RECT& scale, LONG division) const;
    std::string LabelOf(LONG division) const;
    RECT LabelRect(HDC dc, const RECT& scale, LONG division) const;
    LONG LabelStride(HDC dc, const RECT& scale) const;
    // Ticks at every division, labels at every stride-th one; lastEnd is
    // where the text before the scale (the caption) ends along it.
    void DrawScale(HDC dc, const RECT& scale, const RECT& bounds, LONG stride, int lastEnd) const;
    int DrawCaption(HDC dc, const RECT& bounds) const;

    static constexpr int kLabelGap = 3;

    std::string m_caption;
    LONG m_minimum = -100;
    LONG m_maximum = 100;
    LONG m_horizontal = 0;
    LONG m_showLabels = 1;
    LONG m_leftMargin = 0;
    LONG m_topMargin = 0;
    LONG m_rightMargin = 0;
    LONG m_bottomMargin = 0;
    LONG m_logScale = 0;
    LONG m_channelCount = 1;
    LONG m_divisions = 4;
    OLE_COLOR m_backColor = 0x80000000 | COLOR_BTNFACE;
    OLE_COLOR m_foreColor = 0x80000000 | COLOR_BTNTEXT;
    bool m_decibels = false;
};
