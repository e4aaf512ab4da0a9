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

LRESULT CVaroExCheckList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == LB_RESETCONTENT)
        allowedFlags.clear();
    const LRESULT result = CCheckListBox::WindowProc(message, wParam, lParam);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        if (result >= 0) {
            const size_t index = static_cast<size_t>(result);
            if (allowedFlags.size() < index)
                allowedFlags.resize(index, 1);
            allowedFlags.insert(allowedFlags.begin() + static_cast<std::ptrdiff_t>(index), 1);
        }
        break;
    case LB_DELETESTRING:
        if (result != LB_ERR && wParam < allowedFlags.size())
            allowedFlags.erase(allowedFlags.begin() + static_cast<std::ptrdiff_t>(wParam));
        break;
    default:
        break;
    }
    return result;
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
