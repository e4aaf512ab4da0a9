#include "frames/ListCtrl.h"

#include "classlib/app/WinApp.h"
#include "classlib/gdi/DC.h"
#include "theme/DrawManager.h"

IMPLEMENT_DYNAMIC(CVaroListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CVaroListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_STYLECHANGED()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

namespace {

constexpr double sortedColumnShade = 0.97;

} // namespace

int CVaroListCtrl::OnCreate(LPCREATESTRUCTA create)
{
    if (CListCtrl::OnCreate(create) == -1)
        return -1;
    if (::GetDlgItem(m_hWnd, 0))
        return InitHeader() ? 0 : -1;
    // Outside report view the list makes its header only when it turns to
    // report view; the header is taken then.
    InitColors();
    return 0;
}

void CVaroListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    if (!header.m_hWnd)
        InitHeader();
}

BOOL CVaroListCtrl::InitHeader()
{
    HWND headerWindow = ::GetDlgItem(m_hWnd, 0);
    if (!headerWindow || !header.SubclassWindow(headerWindow))
        return FALSE;
    InitColors();
    return TRUE;
}

void CVaroListCtrl::InitColors()
{
    const COLORREF background = static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
    sortedColor = CVaroDrawManager::ScaleColorFactor(background, sortedColumnShade);
}

void CVaroListCtrl::OnSysColorChange()
{
    Default();
    InitColors();
    Invalidate();
}

void CVaroListCtrl::OnSize(UINT, int, int)
{
    Default();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroListCtrl::OnStyleChanged(int which, LPSTYLESTRUCT styles)
{
    Default();
    const BOOL nowReport = (styles->styleNew & LVS_TYPEMASK) == LVS_REPORT;
    const BOOL wasReport = (styles->styleOld & LVS_TYPEMASK) == LVS_REPORT;
    if (which == GWL_STYLE && nowReport && !wasReport && !header.m_hWnd)
        InitHeader();
}

BOOL CVaroListCtrl::IsSortColumnMarked() const
{
    return markSorted && sortColumn >= 0 && sortColumn < header.GetItemCount();
}

BOOL CVaroListCtrl::OnEraseBkgnd(CDC* dc)
{
    const BOOL result = static_cast<BOOL>(Default());
    if (IsSortColumnMarked()) {
        RECT client, column;
        GetClientRect(&client);
        header.GetItemRect(sortColumn, &column);
        const RECT strip = {column.left, client.top, column.right, client.bottom};
        HBRUSH brush = CreateSolidBrush(sortedColor);
        FillRect(dc->GetSafeHdc(), &strip, brush);
        DeleteObject(brush);
    }
    return result;
}

void CVaroListCtrl::OnColumnClick(NMHDR* notify, LRESULT* result)
{
    const int column = reinterpret_cast<NMLISTVIEW*>(notify)->iSubItem;
    // A first click sorts descending; later clicks turn the direction round.
    const BOOL newAscending = header.GetColumnState(column) == -1;
    const BOOL add = (GetKeyState(VK_SHIFT) & 0x8000) && IsMultipleSort();
    Sort(column, newAscending, add);
    *result = 0;
}

void CVaroListCtrl::Sort(int column, BOOL sortAscending, BOOL add)
{
    CWaitCursor wait;
    header.SetSortColumn(column, sortAscending, add);
    sortColumn = column;
    ascending = sortAscending;
    SortItems(CompareProc, reinterpret_cast<DWORD_PTR>(this));
}

int CALLBACK CVaroListCtrl::CompareProc(LPARAM data1, LPARAM data2, LPARAM list)
{
    auto* self = reinterpret_cast<CVaroListCtrl*>(list);
    const int order = self->OnCompareItems(data1, data2, self->sortColumn);
    return self->ascending ? order : -order;
}

int CVaroListCtrl::OnCompareItems(LPARAM, LPARAM, int)
{
    return 0;
}

COLORREF CVaroListCtrl::OnGetCellTextColor(int, int)
{
    return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR));
}

COLORREF CVaroListCtrl::OnGetCellBkColor(int, int)
{
    return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
}

HFONT CVaroListCtrl::OnGetCellFont(int, int, DWORD_PTR)
{
    return nullptr;
}

void CVaroListCtrl::OnCustomDraw(NMHDR* notify, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(notify);
    const int row = static_cast<int>(draw->nmcd.dwItemSpec);
    const int column = draw->iSubItem;
    *result = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        draw->clrTextBk = OnGetCellBkColor(row, column);
        draw->clrText = OnGetCellTextColor(row, column);
        if (IsSortColumnMarked() && column == sortColumn &&
            draw->clrTextBk == static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)))
            draw->clrTextBk = sortedColor;
        if (HFONT font = OnGetCellFont(row, column, draw->nmcd.lItemlParam)) {
            savedFont = static_cast<HFONT>(SelectObject(draw->nmcd.hdc, font));
            *result = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        break;
    }
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
        if (savedFont) {
            SelectObject(draw->nmcd.hdc, savedFont);
            savedFont = nullptr;
        }
        break;
    default:
        break;
    }
}
