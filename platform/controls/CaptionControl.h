#pragma once
// A header band listing steps (a wizard's pages, a dialog's parts); the
// selected one stands out, and clicking one tells its index. The steps stand
// in one line at the top: a wizard's header reaches down behind its pages.
#include "ControlBase.h"

#include <string>
#include <vector>

class CCaptionControl : public CControlBase,
                        public IDispatchImpl<ICaptionControl, &IID_ICaptionControl, &LIBID_AudioCore>
{
public:
    CCaptionControl();
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP AddItem(BSTR caption) override;
    STDMETHODIMP get_Selection(LONG* index) override;
    STDMETHODIMP put_Selection(LONG index) override;
    STDMETHODIMP get_BackColor(OLE_COLOR* color) override;
    STDMETHODIMP put_BackColor(OLE_COLOR color) override;

protected:
    IDispatch* ControlDispatch() override { return static_cast<ICaptionControl*>(this); }
    void OnDraw(HDC dc, const RECT& bounds) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    // The place of item index in the top line: the width shared equally.
    RECT ItemRect(size_t index, const RECT& bounds) const;

    std::vector<std::string> m_items;
    LONG m_selection = -1;
    OLE_COLOR m_backColor = RGB(52, 110, 167);
};
