#pragma once
// The context of a whole window, frame included (the screen for no window),
// released on destruction.
#include "classlib/gdi/DC.h"

class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
