#include "classlib/controls/CheckListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

constexpr int checkSize = 13;
constexpr int checkGap = 2;

} // namespace

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CListBox::Create(dwStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

BOOL CCheckListBox::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    return CListBox::PreCreateWindow(cs);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == LB_RESETCONTENT)
        OnItemsReset();
    const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
    if ((message == LB_ADDSTRING || message == LB_INSERTSTRING) && result >= 0)
        OnItemInserted(static_cast<int>(result));
    else if (message == LB_DELETESTRING && result != LB_ERR)
        OnItemDeleted(static_cast<int>(wParam));
    return result;
}

void CCheckListBox::OnItemInserted(int nIndex)
{
    const size_t index = std::min<size_t>(static_cast<size_t>(nIndex), m_checks.size());
    m_checks.insert(m_checks.begin() + static_cast<std::ptrdiff_t>(index), 0);
}

void CCheckListBox::OnItemDeleted(int nIndex)
{
    if (nIndex >= 0 && nIndex < static_cast<int>(m_checks.size()))
        m_checks.erase(m_checks.begin() + nIndex);
}

void CCheckListBox::OnItemsReset()
{
    m_checks.clear();
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_checks.size()))
        return;
    m_checks[nIndex] = nCheck;
    RECT box = GetCheckBoxRect(nIndex);
    InvalidateRect(&box, FALSE);
}

int CCheckListBox::GetCheck(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_checks.size()) ? m_checks[nIndex] : -1;
}

RECT CCheckListBox::GetCheckBoxRect(int nIndex) const
{
    RECT item = {};
    if (GetItemRect(nIndex, &item) == LB_ERR)
        return {};
    const int top = item.top + (item.bottom - item.top - checkSize) / 2;
    return {item.left + checkGap, top, item.left + checkGap + checkSize, top + checkSize};
}

int CCheckListBox::CheckBoxFromPoint(POINT point) const
{
    BOOL outside = TRUE;
    const int index = static_cast<int>(ItemFromPoint(point, outside));
    if (outside)
        return -1;
    const RECT box = GetCheckBoxRect(index);
    return PtInRect(&box, point) ? index : -1;
}

void CCheckListBox::ToggleCheck(int nIndex)
{
    if (m_nStyle == BS_CHECKBOX || m_nStyle == BS_3STATE || GetCheck(nIndex) < 0)
        return;
    const int states = m_nStyle == BS_AUTO3STATE ? 3 : 2;
    SetCheck(nIndex, (GetCheck(nIndex) + 1) % states);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT, CPoint point)
{
    const int index = CheckBoxFromPoint(point);
    Default();
    if (index >= 0)
        ToggleCheck(index);
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A quick second click on a box toggles it again.
    if (CheckBoxFromPoint(point) >= 0)
        OnLButtonDown(nFlags, point);
    else
        Default();
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE && GetCaretIndex() >= 0) {
        ToggleCheck(GetCaretIndex());
        return;
    }
    Default();
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = std::max<UINT>(lpMeasureItemStruct->itemHeight, checkSize + 2);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item->itemID == static_cast<UINT>(-1))
        return;
    const int index = static_cast<int>(item->itemID);
    const HDC dc = item->hDC;
    RECT rect = item->rcItem;
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT box = GetCheckBoxRect(index);
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (GetCheck(index) == 1)
        state |= DFCS_CHECKED;
    else if (GetCheck(index) == 2)
        state = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    if (!IsWindowEnabled())
        state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    rect.left = box.right + checkGap;
    CString text;
    GetText(index, text);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(
        dc, GetSysColor(!IsWindowEnabled() ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(dc, text, text.GetLength(), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    if (item->itemState & ODS_FOCUS)
        DrawFocusRect(dc, &item->rcItem);
}
