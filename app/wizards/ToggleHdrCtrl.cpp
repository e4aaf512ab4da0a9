#include "ToggleHdrCtrl.h"

#include "AudioCore.h"

IMPLEMENT_DYNCREATE(CToggleHdrCtrl, CWnd)

namespace {

const DISPID kStateProperty = 2;

} // namespace

BOOL CToggleHdrCtrl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
    UINT nID, CCreateContext*)
{
    return CreateControl(CLSID_ToggleHeaderControl2, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

bool CToggleHdrCtrl::GetState()
{
    if (!GetControlUnknown())
        return false;
    BOOL bOn = FALSE; // the class library stores a VT_BOOL property as BOOL
    GetProperty(kStateProperty, VT_BOOL, &bOn);
    return bOn != FALSE;
}
