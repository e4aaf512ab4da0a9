#pragma once
// A push button with a picture (a premultiplied 32-bit bitmap) and a caption.
#include "ButtonPress.h"
#include "ControlBase.h"

#include <string>

class CPictureButton : public CControlBase,
                       public IDispatchImpl<IPictureButton, &IID_IPictureButton, &LIBID_AudioCore>
{
public:
    CPictureButton();
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP get_Caption(BSTR* caption) override;
    STDMETHODIMP put_Caption(BSTR caption) override;
    STDMETHODIMP get_Align(LONG* align) override;
    STDMETHODIMP put_Align(LONG align) override;
    STDMETHODIMP get_Enabled(VARIANT_BOOL* enabled) override;
    STDMETHODIMP put_Enabled(VARIANT_BOOL enabled) override;
    STDMETHODIMP put_Picture(IPictureDisp* picture) override;
    STDMETHODIMP get_BackColor(OLE_COLOR* color) override;
    STDMETHODIMP put_BackColor(OLE_COLOR color) override;
    STDMETHODIMP get_Default(VARIANT_BOOL* on) override;
    STDMETHODIMP put_Default(VARIANT_BOOL on) override;
    STDMETHODIMP get_HoverColor(OLE_COLOR* color) override;
    STDMETHODIMP put_HoverColor(OLE_COLOR color) override;

protected:
    IDispatch* ControlDispatch() override { return static_cast<IPictureButton*>(this); }
    std::vector<PersistedProperty> PersistedProperties() const override
    {
        return {{1, L"Caption"}, {2, L"Align"}};
    }
    void OnDraw(HDC dc, const RECT& bounds) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnCreated() override;

private:
    // The picture's size in pixels; none without a bitmap picture.
    SIZE PictureSize() const;
    // Draws the picture with its left edge at x, centred vertically in the area.
    void DrawPicture(HDC dc, int x, const RECT& area) const;

    std::string m_caption;
    LONG m_align = 0;
    bool m_enabled = true;
    bool m_default = false;
    CComPtr<IPicture> m_picture;   // kept while shown
    OLE_COLOR m_backColor = 0x80000000 | COLOR_BTNFACE;
    OLE_COLOR m_hoverColor = 0x80000000 | COLOR_BTNHIGHLIGHT;
    CButtonPress m_press;
};
