#pragma once
// The client area context of a window (the screen for no window), released
// on destruction.
#include "classlib/gdi/DC.h"

class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
