#pragma once
// The editable list on a one-column list-view control: items are added,
// renamed in place, deleted and moved with the caption buttons, their keys
// (Insert, Delete, Alt+Up, Alt+Down), Space or F2, a double click and a
// second click on the selected item.
#include <windows.h>

#include <memory>

#include "panes/EditListBase.h"
#include "panes/EditListEdit.h"

class CListCtrl;

class CVaroEditListBox : public CVaroEditListBase
{
    DECLARE_DYNAMIC(CVaroEditListBox)
public:
    CVaroEditListBox();
    ~CVaroEditListBox() override;

    int AddItem(const std::string& text, DWORD_PTR data = 0, int index = -1) override;
    // TRUE when the deleted item was the selected one and another took its place.
    BOOL RemoveItem(int index) override;
    int GetCount() const override;
    int GetSelItem() const override;
    BOOL SelectItem(int index) override;
    std::string GetItemText(int index) const override;
    void SetItemText(int index, const std::string& text) override;
    DWORD_PTR GetItemData(int index) const override;
    void SetItemData(int index, DWORD_PTR data) override;
    BOOL EditItem(int index) override;
    HWND GetListHwnd() const override;
    HWND CreateList() override;
    void AdjustLayout() override;

    // The editor while an item is edited (its window exists only then).
    CVaroEditListEdit& GetEditor() { return editor; }

    // Messages of the list window, before the list sees them; TRUE when taken.
    BOOL FilterListMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    BOOL IsEditing() const;
    void OnListDoubleClick();
    BOOL OnListButtonDown(POINT point);
    BOOL OnListButtonUp(POINT point);

    CVaroEditListEdit editor;
    std::unique_ptr<CListCtrl> list;
    // A press on the selected item's label that may start editing; -1, -1 when none.
    POINT pendingClick = {-1, -1};
};
