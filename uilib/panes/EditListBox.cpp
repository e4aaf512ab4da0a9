#include "panes/EditListBox.h"

#include <cstdlib>

#include "classlib/controls/CommonControls.h"
#include "classlib/controls/ListCtrl.h"

IMPLEMENT_DYNAMIC(CVaroEditListBox, CVaroEditListBase)

namespace {

constexpr UINT listId = 1;

// The list window hands its keys and clicks to the list box first.
class CEditListView : public CListCtrl
{
public:
    explicit CEditListView(CVaroEditListBox& box) : box(box) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (box.FilterListMessage(message, wParam, lParam))
            return 0;
        return CListCtrl::WindowProc(message, wParam, lParam);
    }

private:
    CVaroEditListBox& box;
};

} // namespace

CVaroEditListBox::CVaroEditListBox() = default;

CVaroEditListBox::~CVaroEditListBox()
{
    // The list's window goes before the list box's own.
    if (list && list->GetSafeHwnd())
        list->DestroyWindow();
}

HWND CVaroEditListBox::GetListHwnd() const
{
    return list ? list->GetSafeHwnd() : nullptr;
}

HWND CVaroEditListBox::CreateList()
{
    if (!GetSafeHwnd() || GetListHwnd())
        return nullptr;
    auto made = std::make_unique<CEditListView>(*this);
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
                            LVS_NOCOLUMNHEADER;
    AfxInitCommonControls(ICC_LISTVIEW_CLASSES);
    if (!made->CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEWA, nullptr, style, CRect(0, 0, 0, 0), this, listId))
        return nullptr;
    made->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    made->InsertColumn(0, "");
    list = std::move(made);
    return list->m_hWnd;
}

void CVaroEditListBox::AdjustLayout()
{
    if (!GetListHwnd())
        return;
    RECT client;
    GetClientRect(&client);
    list->SetColumnWidth(0, client.right - client.left - 2 * GetSystemMetrics(SM_CXEDGE) -
                                GetSystemMetrics(SM_CXVSCROLL));
}

int CVaroEditListBox::AddItem(const std::string& text, DWORD_PTR data, int index)
{
    if (!GetListHwnd())
        return -1;
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = index == -1 ? list->GetItemCount() : index;
    item.pszText = const_cast<LPSTR>(text.c_str());
    item.iImage = I_IMAGECALLBACK;
    item.lParam = static_cast<LPARAM>(data);
    const int added = list->InsertItem(&item);
    if (added == 0)
        SelectItem(0);
    return added;
}

BOOL CVaroEditListBox::RemoveItem(int index)
{
    if (!GetListHwnd())
        return FALSE;
    const BOOL wasSelected = GetSelItem() == index;
    if (!list->DeleteItem(index))
        return FALSE;
    const int count = list->GetItemCount();
    if (!wasSelected || count == 0)
        return FALSE;
    SelectItem(index < count ? index : count - 1);
    return TRUE;
}

int CVaroEditListBox::GetCount() const
{
    return GetListHwnd() ? list->GetItemCount() : -1;
}

int CVaroEditListBox::GetSelItem() const
{
    return GetListHwnd() ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

BOOL CVaroEditListBox::SelectItem(int index)
{
    if (!GetListHwnd())
        return FALSE;
    constexpr UINT state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!list->SetItemState(index, state, state))
        return FALSE;
    list->EnsureVisible(index, FALSE);
    return TRUE;
}

std::string CVaroEditListBox::GetItemText(int index) const
{
    return GetListHwnd() ? std::string(static_cast<LPCSTR>(list->GetItemText(index, 0))) : std::string();
}

void CVaroEditListBox::SetItemText(int index, const std::string& text)
{
    if (GetListHwnd())
        list->SetItemText(index, 0, text.c_str());
}

DWORD_PTR CVaroEditListBox::GetItemData(int index) const
{
    return GetListHwnd() ? list->GetItemData(index) : 0;
}

void CVaroEditListBox::SetItemData(int index, DWORD_PTR data)
{
    if (GetListHwnd())
        list->SetItemData(index, data);
}

BOOL CVaroEditListBox::EditItem(int index)
{
    if (!GetListHwnd())
        return FALSE;
    editor.Reset();
    list->SetFocus();
    const HWND labelEditor = reinterpret_cast<HWND>(list->SendMessage(LVM_EDITLABELA, index));
    if (!labelEditor || !editor.SubclassWindow(labelEditor))
        return FALSE;
    if (HasEditorBrowseButton())
        editor.SetCustomBrowseButton(TRUE, "...");
    RECT bounds;
    editor.GetWindowRect(&bounds);
    RECT client;
    GetClientRect(&client);
    const int width = client.right - client.left - 2 * GetSystemMetrics(SM_CXBORDER) - GetSystemMetrics(SM_CXVSCROLL);
    editor.SetWindowPos(nullptr, 0, 0, width, bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    editor.SetInPlace(this);
    // The border goes now that the editor is in place.
    editor.RecalcBrowseButton();
    EnableCaptionButtons(FALSE);
    return TRUE;
}

BOOL CVaroEditListBox::IsEditing() const
{
    return GetListHwnd() && list->SendMessage(LVM_GETEDITCONTROL) != 0;
}

BOOL CVaroEditListBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->hwndFrom != GetListHwnd())
        return CVaroEditListBase::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case LVN_ENDLABELEDITA: {
        const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
        OnEndEditLabel(info->item.pszText);
        EnableCaptionButtons(TRUE);
        *result = FALSE; // the text was set here, or the item is gone
        return TRUE;
    }
    case LVN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
        if (info->item.mask & LVIF_IMAGE)
            info->item.iImage = OnGetImage(&info->item);
        return TRUE;
    }
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
            OnSelectionChanged();
        return TRUE;
    }
    case NM_DBLCLK:
        OnListDoubleClick();
        return TRUE;
    default:
        return CVaroEditListBase::OnNotify(wParam, lParam, result);
    }
}

void CVaroEditListBox::OnListDoubleClick()
{
    const int selected = GetSelItem();
    if ((GetStandardButtons() & ButtonNew) && selected < 0)
        CreateNewItem();
    else if (selected >= 0)
        EditItem(selected);
}

BOOL CVaroEditListBox::FilterListMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const BYTE modifiers = CurrentModifiers();
        if (HandleButtonKey(static_cast<UINT>(wParam), modifiers))
            return TRUE;
        OnKey(static_cast<UINT>(wParam), modifiers);
        return IsEditing();
    }
    case WM_LBUTTONDOWN:
        return OnListButtonDown(point);
    case WM_LBUTTONUP:
        return OnListButtonUp(point);
    case WM_CAPTURECHANGED:
        pendingClick = {-1, -1};
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVaroEditListBox::OnListButtonDown(POINT point)
{
    if (::GetFocus() != GetListHwnd() || IsEditing())
        return FALSE;
    LVHITTESTINFO hit = {};
    hit.pt = point;
    const int index = list->HitTest(&hit);
    constexpr UINT selectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;
    if (index < 0 || !(hit.flags & LVHT_ONITEMLABEL) ||
        list->GetItemState(index, selectedAndFocused) != selectedAndFocused)
        return FALSE;
    list->SetCapture();
    pendingClick = point;
    return TRUE;
}

BOOL CVaroEditListBox::OnListButtonUp(POINT point)
{
    if (pendingClick.x == -1 && pendingClick.y == -1)
        return FALSE;
    const POINT pressed = pendingClick;
    ReleaseCapture(); // clears the pending click
    pendingClick = {-1, -1};
    LVHITTESTINFO hit = {};
    hit.pt = point;
    const int index = list->HitTest(&hit);
    if (index >= 0 && std::abs(point.x - pressed.x) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(point.y - pressed.y) < GetSystemMetrics(SM_CYDRAG))
        EditItem(index);
    return TRUE;
}
