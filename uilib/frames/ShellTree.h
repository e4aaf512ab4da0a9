#pragma once
// A tree of the shell namespace from the desktop down, folders only, with
// the system's small icons. Branches are filled when they are expanded and
// emptied when they collapse; each folder offers the shell's context menu.
#include <windows.h>
#include <shlobj.h>

#include "classlib/controls/TreeCtrl.h"
#include "classlib/core/String.h"

// Sent to the tree's parent after a command of the shell's context menu
// ran, with the command id in wParam.
extern const UINT VARO_WM_ON_AFTER_SHELL_COMMAND;

// What the tree keeps for each item, in the item's data.
struct CVaroShellItemInfo
{
    IShellFolder* parentFolder;   // holds a reference; null for the root
    LPITEMIDLIST absoluteList;    // from the desktop down
    LPITEMIDLIST relativeList;    // to the parent folder
};

class CVaroShellTree : public CTreeCtrl
{
    DECLARE_DYNAMIC(CVaroShellTree)
public:
    CVaroShellTree() = default;

    BOOL SelectPath(LPCSTR path);
    // The file-system path of the item, or of the selected one; FALSE with
    // an empty path for a virtual folder.
    BOOL GetItemPath(CString& path, HTREEITEM item = nullptr) const;
    void Refresh();

    BOOL contextMenuEnabled = TRUE;
    HWND linkedList = nullptr;
    BOOL selecting = FALSE;
    DWORD enumFlags = SHCONTF_FOLDERS;

protected:
    virtual CString OnGetItemText(const CVaroShellItemInfo* info);
    virtual int OnGetItemIcon(const CVaroShellItemInfo* info, BOOL selected);
    // Inserts the folder's children under the parent item.
    virtual HRESULT EnumObjects(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST parentList);

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnDestroy();
    void OnItemExpanding(NMHDR* header, LRESULT* result);
    void OnDeleteItem(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void InitTree();
    void InsertRoot();
    void PopulateItem(HTREEITEM item);
    BOOL SelectItemIdList(LPCITEMIDLIST list);
    HTREEITEM FindChildNamed(HTREEITEM parent, const CString& name);
    void ShowContextMenu(HTREEITEM item, CPoint screenPoint);
    CVaroShellItemInfo* InfoOf(HTREEITEM item) const;
    // The folder that an item shows, with a reference, or null.
    IShellFolder* BindFolder(const CVaroShellItemInfo* info) const;
    HTREEITEM InsertShellItem(CVaroShellItemInfo* info, HTREEITEM parent, BOOL hasChildren, UINT state = 0);

    // PreSubclassWindow sets the tree up only for a window that already exists.
    BOOL creating = FALSE;
};
