#include "dialogs/VaroDialog.h"

#include <cstring>

#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CVaroDialog, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CVaroDialog::PreTranslateMessage(MSG* pMsg)
{
    return m_impl.PreTranslateMessage(pMsg) || CDialog::PreTranslateMessage(pMsg);
}

BOOL CVaroDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return m_impl.OnCommand(wParam) || CDialog::OnCommand(wParam, lParam);
}

void CVaroDialog::OnDestroy()
{
    m_impl.OnDestroy();
    CDialog::OnDestroy();
}

void CVaroDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_brBackground.DeleteObject();
    if (color != static_cast<COLORREF>(-1))
        m_brBackground.CreateSolidBrush(color);
    if (bRepaint && m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}

HBRUSH CVaroDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_brBackground.GetSafeHandle() && nCtlColor == CTLCOLOR_STATIC && pWnd) {
        char className[256] = "";
        ::GetClassNameA(pWnd->m_hWnd, className, sizeof className);
        if (std::strcmp(className, "Static") == 0 || std::strcmp(className, "Button") == 0) {
            pDC->SetBkMode(TRANSPARENT);
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        }
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CVaroDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!m_brBackground.GetSafeHandle())
        return CDialog::OnEraseBkgnd(pDC);
    RECT client;
    GetClientRect(&client);
    ::FillRect(pDC->m_hDC, &client, m_brBackground);
    return TRUE;
}
