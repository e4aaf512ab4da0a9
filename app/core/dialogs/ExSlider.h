// The window of the engine's slider control. Created in code it holds the
// ExSliderControl; a dialog template's SliderControl is attached instead.
// The control announces a move with event 1 and the new value.
#pragma once

#include "classlib/windows/Wnd.h"

class CExSlider : public CWnd
{
    DECLARE_DYNCREATE(CExSlider)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The control's automation properties: 4 the range maximum, 5 the value.
    void SetRangeMax(long nMax);
    long GetValue();
    void SetValue(long nValue);
};
