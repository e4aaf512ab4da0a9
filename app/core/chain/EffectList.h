// The tree of an effect chain's entries, one top-level item per entry with
// a check box for its on/off flag. The user reorders the entries by dragging
// an item onto another; the drop tells the parent window (WM_USER, wParam
// kReorderRows, lParam = dragged position * kReorderFactor + drop position).
#pragma once

#include <cstdint>

#include "classlib/controls/TreeCtrl.h"

// Posted to the list's parent after a click on the list or the space key, so
// that it reads the check boxes once the tree has toggled them.
inline constexpr UINT WM_SYNC_CHECKS = WM_USER + 100;

class CEffectList : public CTreeCtrl
{
    DECLARE_DYNAMIC(CEffectList)
public:
    // The position of a top-level item counted from the first, -1 when it is
    // none of them.
    int GetItemIndex(HTREEITEM hItem) const;
    // The top-level item at the position, null when there is none.
    HTREEITEM GetItemAt(int nIndex) const;

protected:
    void OnBeginDrag(NMHDR* pNotify, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void ClearDropHighlights();

    BOOL m_bDragging = FALSE;
    int32_t m_nDragIndex = 0;
    int32_t m_nDropIndex = -1;
};
