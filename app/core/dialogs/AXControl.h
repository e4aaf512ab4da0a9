// A window that hosts one ActiveX control chosen by class identifier, for
// controls that views and dialogs create in code.
#pragma once

#include "classlib/windows/Wnd.h"

class CAXControl : public CWnd
{
    DECLARE_DYNAMIC(CAXControl)

public:
    explicit CAXControl(CLSID clsid = GUID_NULL) : m_clsid(clsid) {}

    // Creates the control of m_clsid; the class name and context are not used.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

    CLSID m_clsid;
};
