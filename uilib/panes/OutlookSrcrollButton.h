#pragma once
// A scroll button of the navigation window, filled and bordered by the look
// exactly like a page button.
#include <windows.h>

#include "commandbars/Button.h"

class CVaroOutlookSrcrollButton : public CVaroButton
{
    DECLARE_DYNAMIC(CVaroOutlookSrcrollButton)
protected:
    void PaintBackground(HDC dc, const RECT& rect) override;
    void PaintBorder(HDC dc, RECT& rect, UINT state) override;
};
