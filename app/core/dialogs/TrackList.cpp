#include "dialogs/TrackList.h"

#include "CoreResource.h"
#include "classlib/app/WinApp.h"

IMPLEMENT_DYNAMIC(CTrackList, CVaroListCtrl)

BEGIN_MESSAGE_MAP(CTrackList, CVaroListCtrl)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnKeyDown)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

void ShowListCursor(UINT nID)
{
    ::SetCursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID)));
}

} // namespace

void CTrackList::OnBeginDrag(NMHDR* pNotify, LRESULT* pResult)
{
    ShowListCursor(IDC_TRACK_DRAG);
    SetCapture();
    m_bDragging = TRUE;
    m_nDropRow = -1;
    m_nDragRow = reinterpret_cast<NMLISTVIEW*>(pNotify)->iItem;
    *pResult = 1;
}

void CTrackList::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CRect client;
        GetClientRect(&client);
        ShowListCursor(client.PtInRect(point) ? IDC_TRACK_DRAG : IDC_TRACK_NO_DROP);
        // Over no row the last row crossed stays the drop row.
        for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
            CRect row;
            const bool bOver = GetItemRect(nRow, &row, LVIR_BOUNDS) && row.PtInRect(point);
            SetItemState(nRow, bOver ? LVIS_DROPHILITED : 0, LVIS_DROPHILITED);
            if (bOver)
                m_nDropRow = nRow;
        }
    }
    Default();
}

void CTrackList::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        ::ReleaseCapture();
        for (int nRow = 0; nRow < GetItemCount(); ++nRow)
            SetItemState(nRow, 0, LVIS_DROPHILITED);
        m_bDragging = FALSE;
        if (m_nDropRow >= 0)
            GetParent()->SendMessage(WM_USER, kReorderRows, m_nDragRow * kReorderFactor + m_nDropRow);
    }
    Default();
}

void CTrackList::OnKeyDown(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pKey = reinterpret_cast<NMLVKEYDOWN*>(pNotify);
    *pResult = GetParent()->SendMessage(WM_KEYDOWN, pKey->wVKey, pKey->flags);
}

void CTrackList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    GetParent()->SendMessage(WM_KEYDOWN, VK_F2, 0);
    Default();
}
