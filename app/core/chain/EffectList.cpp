#include "chain/EffectList.h"

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "dialogs/TrackList.h"

IMPLEMENT_DYNAMIC(CEffectList, CTreeCtrl)

BEGIN_MESSAGE_MAP(CEffectList, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

void ShowDragCursor(UINT nID)
{
    ::SetCursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID)));
}

} // namespace

int CEffectList::GetItemIndex(HTREEITEM hItem) const
{
    int nIndex = 0;
    for (HTREEITEM hEntry = GetRootItem(); hEntry; hEntry = GetNextSiblingItem(hEntry), ++nIndex) {
        if (hEntry == hItem)
            return nIndex;
    }
    return -1;
}

HTREEITEM CEffectList::GetItemAt(int nIndex) const
{
    HTREEITEM hEntry = nIndex >= 0 ? GetRootItem() : nullptr;
    for (; hEntry && nIndex > 0; --nIndex)
        hEntry = GetNextSiblingItem(hEntry);
    return hEntry;
}

void CEffectList::OnBeginDrag(NMHDR* pNotify, LRESULT* pResult)
{
    const int nIndex = GetItemIndex(reinterpret_cast<NMTREEVIEWA*>(pNotify)->itemNew.hItem);
    *pResult = 0;
    if (nIndex < 0)
        return;
    ShowDragCursor(IDC_TRACK_DRAG);
    SetCapture();
    m_bDragging = TRUE;
    m_nDragIndex = nIndex;
    m_nDropIndex = -1;
}

void CEffectList::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CRect client;
        GetClientRect(&client);
        ShowDragCursor(client.PtInRect(point) ? IDC_TRACK_DRAG : IDC_TRACK_NO_DROP);
        // Over no item the last item crossed stays the target.
        for (HTREEITEM hItem = GetFirstVisibleItem(); hItem; hItem = GetNextVisibleItem(hItem)) {
            CRect rect;
            const bool bOver = GetItemRect(hItem, &rect, FALSE) && rect.PtInRect(point);
            SetItemState(hItem, bOver ? TVIS_DROPHILITED : 0, TVIS_DROPHILITED);
            if (bOver)
                m_nDropIndex = GetItemIndex(hItem);
        }
    }
    Default();
}

void CEffectList::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        ::ReleaseCapture();
        m_bDragging = FALSE;
        ClearDropHighlights();
        if (m_nDropIndex >= 0)
            GetParent()->SendMessage(WM_USER, kReorderRows, m_nDragIndex * kReorderFactor + m_nDropIndex);
    }
    Default();
}

void CEffectList::ClearDropHighlights()
{
    for (HTREEITEM hItem = GetRootItem(); hItem; hItem = GetNextSiblingItem(hItem))
        SetItemState(hItem, 0, TVIS_DROPHILITED);
}
