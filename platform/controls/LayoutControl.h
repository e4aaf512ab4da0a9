#pragma once
// A control that dialog templates hold only to mark out space for their
// neighbours: it draws its background and has no properties.
#include "ControlBase.h"

class CLayoutControl : public CControlBase, public IDispatch
{
public:
    CLayoutControl() : CControlBase(CLSID_LayoutControl, IID_NULL, {100, 100}) {}
    HRESULT FindInterface(REFIID iid, void** object) { return FindControlInterface(iid, object); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

protected:
    IDispatch* ControlDispatch() override { return this; }
    void OnDraw(HDC dc, const RECT& bounds) override { FillSolid(dc, bounds, GetSysColor(COLOR_BTNFACE)); }
};
