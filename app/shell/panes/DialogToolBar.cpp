#include "DialogToolBar.h"

#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CVaroDialogToolBar, CVaroToolBar)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CVaroDialogToolBar::Create(CWnd* pParent, UINT nTemplateId, DWORD dwStyle, UINT nId)
{
    if (!CVaroToolBar::Create(pParent, dwStyle, nId))
        return FALSE;
    // A bar whose dialog cannot be made still exists, one pixel wide.
    if (m_dialog.Create(nTemplateId, this))
        ModifyStyle(WS_CLIPCHILDREN, 0);
    return TRUE;
}

SIZE CVaroDialogToolBar::CalcSize(BOOL)
{
    if (!m_dialog.m_hWnd)
        return {1, m_nFixedHeight > 0 ? m_nFixedHeight : 1};
    RECT rect;
    m_dialog.GetWindowRect(&rect);
    return {rect.right - rect.left, m_nFixedHeight > 0 ? m_nFixedHeight : rect.bottom - rect.top};
}

void CVaroDialogToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CVaroToolBar::OnShowWindow(bShow, nStatus);
    if (bShow && m_dialog.m_hWnd)
        m_dialog.ShowWindow(SW_SHOW);
}
