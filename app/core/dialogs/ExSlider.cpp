#include "dialogs/ExSlider.h"

#include "AudioCore.h"

namespace {
const DISPID kRangeMaxProperty = 4;
const DISPID kValueProperty = 5;
}

IMPLEMENT_DYNCREATE(CExSlider, CWnd)

BOOL CExSlider::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(CLSID_ExSliderControl, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CExSlider::SetRangeMax(long nMax)
{
    SetProperty(kRangeMaxProperty, VT_I4, nMax);
}

long CExSlider::GetValue()
{
    long nValue = 0;
    GetProperty(kValueProperty, VT_I4, &nValue);
    return nValue;
}

void CExSlider::SetValue(long nValue)
{
    SetProperty(kValueProperty, VT_I4, nValue);
}
