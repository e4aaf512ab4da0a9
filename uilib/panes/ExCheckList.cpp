#include "panes/ExCheckList.h"

#include "classlib/core/Exceptions.h"

IMPLEMENT_DYNAMIC(CVaroExCheckList, CCheckListBox)

BEGIN_MESSAGE_MAP(CVaroExCheckList, CCheckListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CVaroExCheckList::SetCheckAllowed(int index, BOOL allowed)
{
    if (index < 0 || index >= static_cast<int>(allowedFlags.size()))
        AfxThrowInvalidArgException();
    allowedFlags[index] = allowed ? 1 : 0;
}

BOOL CVaroExCheckList::IsCheckAllowed(int index) const
{
    if (index < 0 || index >= static_cast<int>(allowedFlags.size()))
        AfxThrowInvalidArgException();
    return allowedFlags[index] != 0;
}

void CVaroExCheckList::OnItemInserted(int index)
{
    CCheckListBox::OnItemInserted(index);
    // A new item's check is allowed; the flags after it move up with their items.
    if (allowedFlags.size() < static_cast<size_t>(index))
        allowedFlags.resize(static_cast<size_t>(index), 1);
    allowedFlags.insert(allowedFlags.begin() + index, 1);
}

void CVaroExCheckList::OnItemDeleted(int index)
{
    CCheckListBox::OnItemDeleted(index);
    if (index >= 0 && index < static_cast<int>(allowedFlags.size()))
        allowedFlags.erase(allowedFlags.begin() + index);
}

void CVaroExCheckList::OnItemsReset()
{
    CCheckListBox::OnItemsReset();
    allowedFlags.clear();
}

BOOL CVaroExCheckList::OnRefusedBox(POINT point) const
{
    const int index = CheckBoxFromPoint(point);
    return index >= 0 && index < static_cast<int>(allowedFlags.size()) && !allowedFlags[index];
}

void CVaroExCheckList::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    if (OnRefusedBox(point)) {
        OnCheckRefused();
        return;
    }
    CCheckListBox::OnLButtonDown(flags, point);
}

void CVaroExCheckList::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (OnRefusedBox(point)) {
        OnCheckRefused();
        return;
    }
    CCheckListBox::OnLButtonDblClk(flags, point);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVaroExCheckList::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const int caret = GetCaretIndex();
    if (key == VK_SPACE && caret >= 0 && caret < static_cast<int>(allowedFlags.size()) && !allowedFlags[caret]) {
        OnCheckRefused();
        return;
    }
    CCheckListBox::OnKeyDown(key, repeat, flags);
}
