#include "dialogs/AXControl.h"

IMPLEMENT_DYNAMIC(CAXControl, CWnd)

BOOL CAXControl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
    UINT nID, CCreateContext*)
{
    return CreateControl(m_clsid, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}
