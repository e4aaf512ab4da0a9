#pragma once
// The report list with the library's header: a click on a column header
// sorts by that column through OnCompareItems and shows the direction as an
// arrow; cell colours and fonts come from overridable operations.
#include <windows.h>

#include "classlib/controls/ListCtrl.h"
#include "frames/HeaderCtrl.h"

class CVaroListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CVaroListCtrl)
public:
    virtual CVaroHeaderCtrl& GetHeaderCtrl() { return header; }
    // Sorts by the column; descending reverses OnCompareItems' order. With
    // add (and multiple sort) the other columns keep their marks.
    virtual void Sort(int column, BOOL ascending = TRUE, BOOL add = FALSE);
    virtual int OnCompareItems(LPARAM data1, LPARAM data2, int column);
    virtual COLORREF OnGetCellTextColor(int row, int column);
    virtual COLORREF OnGetCellBkColor(int row, int column);
    virtual HFONT OnGetCellFont(int row, int column, DWORD_PTR data);
    virtual BOOL InitHeader();
    void PreSubclassWindow() override;

    BOOL IsMultipleSort() const { return header.IsMultipleSort(); }
    void EnableMultipleSort(BOOL enable = TRUE) { header.EnableMultipleSort(enable); }
    void EnableMarkSortedColumn(BOOL mark = TRUE) { markSorted = mark; }
    void InitColors();
    int GetSortColumn() const { return sortColumn; }
    BOOL IsAscending() const { return ascending; }
    COLORREF GetSortedColumnColor() const { return sortedColor; }

    // Read by the looks that paint list headers, groups and rows.
    BOOL barColors = FALSE;
    BOOL focused = FALSE;
    BOOL grayLook = FALSE;
    COLORREF groupColor = (COLORREF)-1;
    COLORREF selectionColor = (COLORREF)-1;

protected:
    int OnCreate(LPCREATESTRUCTA create);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSysColorChange();
    void OnSize(UINT type, int cx, int cy);
    void OnStyleChanged(int which, LPSTYLESTRUCT styles);
    void OnColumnClick(NMHDR* notify, LRESULT* result);
    void OnCustomDraw(NMHDR* notify, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    static int CALLBACK CompareProc(LPARAM data1, LPARAM data2, LPARAM list);
    BOOL IsSortColumnMarked() const;

    CVaroHeaderCtrl header;
    int sortColumn = -1;
    BOOL ascending = TRUE;
    BOOL markSorted = FALSE;
    COLORREF sortedColor = (COLORREF)-1;
    HFONT savedFont = nullptr;
};
