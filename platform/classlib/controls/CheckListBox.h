#pragma once
// A list box whose items carry check boxes: owner-drawn with strings, the
// check state kept per item. A click on an item's box or Space on the caret
// item toggles it and tells the parent (WM_COMMAND with CLBN_CHKCHANGE).
#include "classlib/controls/ListBox.h"

#include <vector>

class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)
public:
    // The style gets LBS_OWNERDRAWFIXED and LBS_HASSTRINGS.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BS_CHECKBOX or BS_AUTOCHECKBOX (toggled by clicks and Space; the default), BS_3STATE or BS_AUTO3STATE.
    void SetCheckStyle(UINT nStyle) { m_nStyle = nStyle; }
    UINT GetCheckStyle() const { return m_nStyle; }
    // 0 unchecked, 1 checked, 2 indeterminate; an index outside the items is ignored (-1 answered).
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    // The item's check box in client coordinates; empty for an index outside the items.
    RECT GetCheckBoxRect(int nIndex) const;
    // The item whose check box holds the client point, or -1.
    int CheckBoxFromPoint(POINT point) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // The items changed (after the list box's own handling): one inserted or
    // deleted at the index, or all removed (before the list box's handling).
    virtual void OnItemInserted(int nIndex);
    virtual void OnItemDeleted(int nIndex);
    virtual void OnItemsReset();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

private:
    // Toggles the item as its check style says, and tells the parent.
    void ToggleCheck(int nIndex);

    UINT m_nStyle = BS_AUTOCHECKBOX;
    std::vector<int> m_checks;
};
