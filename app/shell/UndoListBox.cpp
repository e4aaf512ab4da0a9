#include "UndoListBox.h"

#include "UndoBar.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CUndoListBox, CListBox)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CUndoListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CListBox::OnMouseMove(nFlags, point);
    BOOL bOutside = FALSE;
    const int nItem = static_cast<int>(ItemFromPoint(point, bOutside));
    if (bOutside)
        return;
    const int nCount = GetCount();
    if (nItem + 1 < nCount)
        SelItemRange(FALSE, nItem + 1, nCount - 1);
    SelItemRange(TRUE, 0, nItem);
    m_bar.ShowStepCount(nItem + 1);
}

void CUndoListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Executing closes the popup and deletes this list with it.
    const HWND hWnd = m_hWnd;
    BOOL bOutside = FALSE;
    ItemFromPoint(point, bOutside);
    if (!bOutside)
        m_bar.Execute();
    if (::IsWindow(hWnd))
        CListBox::OnLButtonUp(nFlags, point);
}

// The list box's own selection on a press would undo the sweep's.
BOOL CUndoListBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN)
        return TRUE;
    return CListBox::PreTranslateMessage(pMsg);
}
