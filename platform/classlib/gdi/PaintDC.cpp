#include "classlib/gdi/PaintDC.h"

#include "classlib/core/Exceptions.h"
#include "classlib/windows/Wnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    DetachRestored();
    ::EndPaint(m_hWnd, &m_ps);
}
