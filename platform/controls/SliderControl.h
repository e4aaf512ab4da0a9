#pragma once
// A level slider: a value between a minimum and a maximum, moved with the
// mouse or the arrow keys. Horizontal, or with the style kVerticalSlider a
// fader whose minimum is at the bottom. A slider given a unit shows its
// value under the track in tenths of that unit, as levels are kept in
// tenths of a decibel (-60 is "-6.0 dB", 300 of a knob in "%" is "30.0 %").
#include "ControlBase.h"

#include <string>

// Style bit: the slider stands upright, its maximum at the top.
constexpr LONG kVerticalSlider = 1;

class CSliderControl : public CControlBase,
                       public IDispatchImpl<ILevelControl, &IID_ILevelControl, &LIBID_AudioCore>
{
public:
    CSliderControl() : CSliderControl(CLSID_SliderControl) {}
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP get_Style(LONG* style) override;
    STDMETHODIMP put_Style(LONG style) override;
    STDMETHODIMP get_Unit(BSTR* unit) override;
    STDMETHODIMP put_Unit(BSTR unit) override;
    STDMETHODIMP get_Minimum(LONG* value) override;
    STDMETHODIMP put_Minimum(LONG value) override;
    STDMETHODIMP get_Maximum(LONG* value) override;
    STDMETHODIMP put_Maximum(LONG value) override;
    STDMETHODIMP get_Value(LONG* value) override;
    STDMETHODIMP put_Value(LONG value) override;

protected:
    explicit CSliderControl(const CLSID& clsid);
    IDispatch* ControlDispatch() override { return static_cast<ILevelControl*>(this); }
    std::vector<PersistedProperty> PersistedProperties() const override
    {
        return {{1, L"Style"}, {2, L"Unit"}, {3, L"Minimum"}, {4, L"Maximum"}, {5, L"Value"}};
    }
    void OnDraw(HDC dc, const RECT& bounds) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    RECT TrackRect() const;
    // The line under the track that shows the value; empty without a unit.
    RECT ValueRect() const;
    void DrawValue(HDC dc) const;
    bool IsVertical() const;
    LONG ValueAt(POINT point) const;
    // Sets the value as the user moved it, telling the container.
    void MoveTo(LONG value);

    LONG m_style = 0;
    std::string m_unit;
    LONG m_minimum = 0;
    LONG m_maximum = 100;
    LONG m_value = 0;
    bool m_dragging = false;
};

// The same slider as created by code (the program's slider wrapper).
class CExSliderControl : public CSliderControl
{
public:
    CExSliderControl() : CSliderControl(CLSID_ExSliderControl) {}
};
