// The report list of tracks whose rows the user reorders by dragging. A
// drop tells the parent window (WM_USER, wParam 100, lParam = dragged row *
// 65535 + drop row); keys and double clicks (as F2, the rename key) go to
// the parent as well.
#pragma once

#include <cstdint>

#include "frames/ListCtrl.h"

// The reorder message's wParam, and the factor that packs the two rows.
inline constexpr WPARAM kReorderRows = 100;
inline constexpr LPARAM kReorderFactor = 65535;

class CTrackList : public CVaroListCtrl
{
    DECLARE_DYNAMIC(CTrackList)

protected:
    void OnBeginDrag(NMHDR* pNotify, LRESULT* pResult);
    void OnKeyDown(NMHDR* pNotify, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    BYTE m_bDragging = FALSE;
    int32_t m_nDragRow = 0;
    int32_t m_nDropRow = -1;
};
