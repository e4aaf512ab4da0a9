#pragma once
// The list header drawn by the look: item borders pressed and hot, the sort
// arrows of the sorted columns, images, bitmaps and text.
#include <windows.h>

#include <map>

#include "classlib/controls/HeaderCtrl.h"

class CVaroHeaderCtrl : public CHeaderCtrl
{
    DECLARE_DYNAMIC(CVaroHeaderCtrl)
public:
    // 1 ascending, -1 descending, 0 unsorted.
    int GetColumnState(int column) const;
    // A negative column clears every mark. Without add (or without multiple
    // sort) the other marks are cleared.
    void SetSortColumn(int column, BOOL ascending = TRUE, BOOL add = FALSE);
    BOOL IsMultipleSort() const { return multipleSort; }
    void EnableMultipleSort(BOOL enable = TRUE) { multipleSort = enable; }
    int GetHotItem() const { return hotItem; }

    // Paints the whole header into the device context.
    void DoPaint(HDC dc);
    // Item -1 is the empty area after the last item.
    virtual void OnDrawItem(HDC dc, int item, RECT rect, BOOL pressed, BOOL hot);
    virtual void OnFillBackground(HDC dc);
    virtual void OnDrawSortArrow(HDC dc, RECT rect);
    void PreSubclassWindow() override;

    // Painted with the system button colours instead of the bar colours.
    BOOL buttonColors = FALSE;

protected:
    int OnCreate(LPCREATESTRUCTA create);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCancelMode();
    void OnMouseLeave();
    LRESULT OnSetFont(HFONT newFont, BOOL redraw);
    LRESULT OnPaintMessage();

    DECLARE_MESSAGE_MAP()

private:
    HFONT SelectFont(HDC dc) const;
    void CheckDialogParent();
    void SetHotItem(int item);
    // The arrow box of a sorted item, and the item's text area shortened before it.
    RECT SortArrowBox(RECT& rect, BOOL pressed) const;

    BOOL pressedDown = FALSE;
    BOOL multipleSort = FALSE;
    BOOL drawAscending = TRUE;
    int hotItem = -1;
    BOOL tracking = FALSE;
    BOOL inDialog = FALSE;
    HFONT font = nullptr;
    std::map<int, int> sortStates;
};
