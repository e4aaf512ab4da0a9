#include "dialogs/BarDialog.h"

#include "classlib/app/WinThread.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CBarDialog, CVaroDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_MOVE()
END_MESSAGE_MAP()

BOOL CBarDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (!pMainWnd || !pMainWnd->m_hWnd)
        return FALSE;
    return static_cast<BOOL>(::SendMessageA(pMainWnd->m_hWnd, WM_COMMAND, wParam, lParam));
}

BOOL CBarDialog::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

HBRUSH CBarDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH brush = CVaroDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor != CTLCOLOR_STATIC)
        return brush;
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CBarDialog::OnMove(int, int)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
