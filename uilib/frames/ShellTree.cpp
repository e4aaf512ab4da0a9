#include "frames/ShellTree.h"

#include "classlib/app/WinApp.h"
#include "classlib/gdi/Menu.h"
#include "frames/ShellManager.h"

#include <vector>


IMPLEMENT_DYNAMIC(CVaroShellTree, CTreeCtrl)

const UINT VARO_WM_ON_AFTER_SHELL_COMMAND = ::RegisterWindowMessageA("VaroM_ON_AFTER_SHELL_COMMAND");

namespace {

// The shell context menu that is tracking, library-wide; it answers the
// owner-drawn menu messages while it is open.
IContextMenu2* openShellMenu = nullptr;

// The tree draws the system's small icons from its shared image list.
HIMAGELIST SystemSmallImageList()
{
    char windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    SHFILEINFOA info = {};
    return reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA(windows, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

CString DisplayNameOf(LPCITEMIDLIST list)
{
    SHFILEINFOA info = {};
    if (!::SHGetFileInfoA(reinterpret_cast<LPCSTR>(list), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME))
        return CString();
    return CString(info.szDisplayName);
}

IShellFolder* DesktopFolder()
{
    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop)))
        return nullptr;
    return desktop;
}

void FreeRecord(CVaroShellItemInfo* info)
{
    if (!info)
        return;
    if (varoShellManager) {
        varoShellManager->FreeItem(info->absoluteList);
        varoShellManager->FreeItem(info->relativeList);
    }
    if (info->parentFolder)
        info->parentFolder->Release();
    ::GlobalFree(info);
}

bool IsLink(const CVaroShellItemInfo* info)
{
    if (!info->parentFolder)
        return false;
    LPCITEMIDLIST lists[] = {info->relativeList};
    ULONG attributes = SFGAO_LINK;
    return SUCCEEDED(info->parentFolder->GetAttributesOf(1, lists, &attributes)) && (attributes & SFGAO_LINK);
}

int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM folderParam)
{
    auto* folder = reinterpret_cast<IShellFolder*>(folderParam);
    const auto* a = reinterpret_cast<const CVaroShellItemInfo*>(first);
    const auto* b = reinterpret_cast<const CVaroShellItemInfo*>(second);
    const HRESULT hr = folder->CompareIDs(0, a->relativeList, b->relativeList);
    return FAILED(hr) ? 0 : static_cast<short>(HRESULT_CODE(hr));
}

// Redraw is off while the tree changes many items; it is repainted at once after.
class CRedrawOff
{
public:
    explicit CRedrawOff(CWnd& wnd) : wnd(wnd) { wnd.SetRedraw(FALSE); }
    ~CRedrawOff()
    {
        wnd.SetRedraw(TRUE);
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    }
    CRedrawOff(const CRedrawOff&) = delete;
    CRedrawOff& operator=(const CRedrawOff&) = delete;

private:
    CWnd& wnd;
};

} // namespace

BEGIN_MESSAGE_MAP(CVaroShellTree, CTreeCtrl)
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_DELETEITEM, OnDeleteItem)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
END_MESSAGE_MAP()

BOOL CVaroShellTree::PreCreateWindow(CREATESTRUCTA& cs)
{
    creating = TRUE;
    return CTreeCtrl::PreCreateWindow(cs);
}

int CVaroShellTree::OnCreate(LPCREATESTRUCTA createStruct)
{
    creating = FALSE;
    if (CTreeCtrl::OnCreate(createStruct) == -1 || !varoShellManager)
        return -1;
    InitTree();
    return 0;
}

void CVaroShellTree::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    if (!creating)
        InitTree();
}

void CVaroShellTree::InitTree()
{
    SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(SystemSmallImageList()));
    Refresh();
}

void CVaroShellTree::Refresh()
{
    DeleteAllItems();
    InsertRoot();
    SetScrollTime(100);
}

CVaroShellItemInfo* CVaroShellTree::InfoOf(HTREEITEM item) const
{
    return item ? reinterpret_cast<CVaroShellItemInfo*>(GetItemData(item)) : nullptr;
}

HTREEITEM CVaroShellTree::InsertShellItem(CVaroShellItemInfo* info, HTREEITEM parent, BOOL hasChildren, UINT state)
{
    const CString text = OnGetItemText(info);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN | TVIF_STATE;
    insert.item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
    insert.item.iImage = OnGetItemIcon(info, FALSE);
    insert.item.iSelectedImage = OnGetItemIcon(info, TRUE);
    insert.item.lParam = reinterpret_cast<LPARAM>(info);
    insert.item.cChildren = hasChildren ? 1 : 0;
    insert.item.state = state;
    insert.item.stateMask = state;
    return InsertItem(&insert);
}

void CVaroShellTree::InsertRoot()
{
    if (!varoShellManager)
        return;
    LPITEMIDLIST desktopList = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktopList)))
        return;
    auto* info = static_cast<CVaroShellItemInfo*>(::GlobalAlloc(GPTR, sizeof(CVaroShellItemInfo)));
    if (!info) {
        varoShellManager->FreeItem(desktopList);
        return;
    }
    info->absoluteList = varoShellManager->CopyItem(desktopList);
    info->relativeList = desktopList;
    if (HTREEITEM root = InsertShellItem(info, TVI_ROOT, TRUE))
        Expand(root, TVE_EXPAND);
    else
        FreeRecord(info);
}

CString CVaroShellTree::OnGetItemText(const CVaroShellItemInfo* info)
{
    const CString name = DisplayNameOf(info->absoluteList);
    return name.IsEmpty() ? CString("???") : name;
}

int CVaroShellTree::OnGetItemIcon(const CVaroShellItemInfo* info, BOOL selected)
{
    UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    if (selected)
        flags |= SHGFI_OPENICON;
    else if (IsLink(info))
        // Asked for the overlay, a shell may give a plain folder another icon.
        flags |= SHGFI_LINKOVERLAY;
    SHFILEINFOA file = {};
    if (!::SHGetFileInfoA(reinterpret_cast<LPCSTR>(info->absoluteList), 0, &file, sizeof file, flags))
        return -1;
    return file.iIcon;
}

IShellFolder* CVaroShellTree::BindFolder(const CVaroShellItemInfo* info) const
{
    if (!info->parentFolder)
        return DesktopFolder();
    IShellFolder* folder = nullptr;
    if (FAILED(info->parentFolder->BindToObject(info->relativeList, nullptr, IID_IShellFolder,
                                                reinterpret_cast<void**>(&folder))))
        return nullptr;
    return folder;
}

HRESULT CVaroShellTree::EnumObjects(HTREEITEM parent, IShellFolder* folder, LPCITEMIDLIST parentList)
{
    IEnumIDList* children = nullptr;
    HRESULT hr = folder->EnumObjects(GetParent() ? GetParent()->m_hWnd : nullptr, enumFlags, &children);
    if (FAILED(hr) || !children)
        return FAILED(hr) ? hr : S_FALSE;

    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    while (children->Next(1, &child, &fetched) == S_OK && fetched == 1) {
        auto* info = static_cast<CVaroShellItemInfo*>(::GlobalAlloc(GPTR, sizeof(CVaroShellItemInfo)));
        if (!info) {
            varoShellManager->FreeItem(child);
            break;
        }
        folder->AddRef();
        info->parentFolder = folder;
        info->absoluteList = varoShellManager->ConcatenateItem(parentList, child);
        info->relativeList = child;

        LPCITEMIDLIST lists[] = {child};
        ULONG attributes = SFGAO_HASSUBFOLDER | SFGAO_FOLDER | SFGAO_DISPLAYATTRMASK | SFGAO_CANRENAME;
        if (FAILED(folder->GetAttributesOf(1, lists, &attributes)))
            attributes = 0;
        const UINT state = (attributes & SFGAO_SHARE) ? INDEXTOOVERLAYMASK(1) : 0;
        if (!InsertShellItem(info, parent, (attributes & SFGAO_HASSUBFOLDER) != 0, state))
            FreeRecord(info);
    }
    children->Release();
    return S_OK;
}

void CVaroShellTree::PopulateItem(HTREEITEM item)
{
    CVaroShellItemInfo* info = InfoOf(item);
    if (!info)
        return;
    CWaitCursor wait;
    CRedrawOff redrawOff(*this);
    IShellFolder* folder = BindFolder(info);
    if (!folder)
        return;
    EnumObjects(item, folder, info->absoluteList);

    TVSORTCB sort = {};
    sort.hParent = item;
    sort.lpfnCompare = CompareItems;
    sort.lParam = reinterpret_cast<LPARAM>(folder);
    SortChildrenCB(&sort);
    folder->Release();
}

void CVaroShellTree::OnItemExpanding(NMHDR* header, LRESULT* result)
{
    const auto* notify = reinterpret_cast<const NMTREEVIEWA*>(header);
    HTREEITEM item = notify->itemNew.hItem;
    *result = 0;
    if (!item)
        return;
    if (notify->action == TVE_EXPAND) {
        PopulateItem(item);
        if (!GetChildItem(item)) {
            TVITEMA noChildren = {};
            noChildren.mask = TVIF_CHILDREN;
            noChildren.hItem = item;
            SetItem(&noChildren);
        }
    } else if (notify->action == TVE_COLLAPSE) {
        for (HTREEITEM selected = GetSelectedItem(); selected; selected = GetParentItem(selected)) {
            if (GetParentItem(selected) == item) {
                SelectItem(item);
                break;
            }
        }
        Expand(item, TVE_COLLAPSE | TVE_COLLAPSERESET);
    }
}

void CVaroShellTree::OnDeleteItem(NMHDR* header, LRESULT* result)
{
    const auto* notify = reinterpret_cast<const NMTREEVIEWA*>(header);
    FreeRecord(reinterpret_cast<CVaroShellItemInfo*>(notify->itemOld.lParam));
    *result = 0;
}

BOOL CVaroShellTree::SelectPath(LPCSTR path)
{
    if (!varoShellManager)
        return FALSE;
    LPITEMIDLIST list = nullptr;
    if (FAILED(varoShellManager->ItemFromPath(path, list)))
        return FALSE;
    const BOOL selected = SelectItemIdList(list);
    varoShellManager->FreeItem(list);
    return selected;
}

HTREEITEM CVaroShellTree::FindChildNamed(HTREEITEM parent, const CString& name)
{
    if (!GetChildItem(parent))
        Expand(parent, TVE_EXPAND);
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        const CVaroShellItemInfo* info = InfoOf(child);
        if (info && DisplayNameOf(info->absoluteList) == name)
            return child;
    }
    return nullptr;
}

BOOL CVaroShellTree::SelectItemIdList(LPCITEMIDLIST list)
{
    HTREEITEM current = GetRootItem();
    CRedrawOff redrawOff(*this);

    // The ancestors from the outermost (one item) down to the list itself.
    std::vector<LPITEMIDLIST> chain;
    for (LPITEMIDLIST link = varoShellManager->CopyItem(list); link && varoShellManager->GetItemCount(link) > 0;) {
        chain.insert(chain.begin(), link);
        LPITEMIDLIST parent = nullptr;
        if (varoShellManager->GetParentItem(link, parent) <= 0) {
            varoShellManager->FreeItem(parent);
            break;
        }
        link = parent;
    }
    for (LPITEMIDLIST link : chain) {
        if (current)
            current = FindChildNamed(current, DisplayNameOf(link));
        varoShellManager->FreeItem(link);
    }
    if (!current)
        return FALSE;

    selecting = TRUE;
    SelectItem(current);
    selecting = FALSE;
    if (!GetChildItem(current))
        Expand(current, TVE_EXPAND);
    EnsureVisible(current);
    return TRUE;
}

BOOL CVaroShellTree::GetItemPath(CString& path, HTREEITEM item) const
{
    path.Empty();
    if (!item)
        item = GetSelectedItem();
    const CVaroShellItemInfo* info = InfoOf(item);
    if (!info || !info->absoluteList || !info->relativeList)
        return FALSE;
    IShellFolder* folder = BindFolder(info);
    if (!folder)
        return FALSE;
    folder->Release();

    ULONG attributes = SFGAO_FILESYSTEM;
    if (info->parentFolder) {
        LPCITEMIDLIST lists[] = {info->relativeList};
        if (FAILED(info->parentFolder->GetAttributesOf(1, lists, &attributes)))
            attributes = 0;
    }
    if (!(attributes & SFGAO_FILESYSTEM))
        return FALSE;
    char buffer[MAX_PATH] = {};
    if (!::SHGetPathFromIDListA(info->absoluteList, buffer))
        return FALSE;
    path = buffer;
    return TRUE;
}

void CVaroShellTree::OnRButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (HTREEITEM item = HitTest(point))
        SelectItem(item);
    // The control's own handling turns the click into WM_CONTEXTMENU.
    Default();
}

void CVaroShellTree::OnRightClick(NMHDR*, LRESULT* result)
{
    // A tree control may hand the context menu of a right click to its
    // parent instead of to itself: the tree opens the shell's menu here and
    // tells the control that the click is handled.
    *result = 0;
    if (!contextMenuEnabled)
        return;
    const DWORD position = ::GetMessagePos();
    OnContextMenu(this, CPoint(static_cast<LPARAM>(position)));
    *result = 1;
}

void CVaroShellTree::OnContextMenu(CWnd*, CPoint point)
{
    if (!contextMenuEnabled) {
        Default();
        return;
    }
    if (openShellMenu)
        return;
    HTREEITEM item = nullptr;
    if (point.x == -1 && point.y == -1) {
        item = GetSelectedItem();
        RECT label;
        if (!item || !GetItemRect(item, &label, TRUE))
            return;
        point = CPoint(label.left, label.bottom);
        ClientToScreen(&point);
    } else {
        CPoint client = point;
        ScreenToClient(&client);
        item = HitTest(client);
    }
    if (item)
        ShowContextMenu(item, point);
}

void CVaroShellTree::ShowContextMenu(HTREEITEM item, CPoint screenPoint)
{
    const CVaroShellItemInfo* info = InfoOf(item);
    if (!info)
        return;
    IShellFolder* folder = info->parentFolder ? info->parentFolder : DesktopFolder();
    if (!folder)
        return;
    if (info->parentFolder)
        folder->AddRef();
    const HWND owner = ::GetParent(m_hWnd);
    LPCITEMIDLIST lists[] = {info->relativeList};
    IContextMenu* menu = nullptr;
    HRESULT hr = folder->GetUIObjectOf(owner, 1, lists, IID_IContextMenu, nullptr, reinterpret_cast<void**>(&menu));
    folder->Release();
    if (FAILED(hr) || !menu)
        return;

    CMenu popup;
    if (popup.CreatePopupMenu() && SUCCEEDED(menu->QueryContextMenu(popup.m_hMenu, 0, 1, 0x7FFF, CMF_EXPLORE))) {
        IContextMenu2* menu2 = nullptr;
        if (FAILED(menu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(&menu2))))
            menu2 = nullptr;
        openShellMenu = menu2;
        const HWND tree = m_hWnd;
        const UINT command = static_cast<UINT>(::TrackPopupMenu(popup.m_hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                                screenPoint.x, screenPoint.y, 0, tree, nullptr));
        openShellMenu = nullptr;
        if (menu2)
            menu2->Release();
        if (::IsWindow(tree) && command != 0) {
            CMINVOKECOMMANDINFO invoke = {};
            invoke.cbSize = sizeof invoke;
            invoke.hwnd = owner;
            invoke.lpVerb = MAKEINTRESOURCEA(command - 1);
            invoke.nShow = SW_SHOWNORMAL;
            HRESULT invoked;
            {
                CWaitCursor wait;
                invoked = menu->InvokeCommand(&invoke);
            }
            if (SUCCEEDED(invoked))
                ::SendMessageA(owner, VARO_WM_ON_AFTER_SHELL_COMMAND, command, 0);
            SetFocus();
        }
    }
    menu->Release();
}

LRESULT CVaroShellTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (openShellMenu && (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_INITMENUPOPUP)) {
        openShellMenu->HandleMenuMsg(message, wParam, lParam);
        return 0;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

void CVaroShellTree::OnDestroy()
{
    // The records go with their items while the window can still notify.
    DeleteAllItems();
    CTreeCtrl::OnDestroy();
}
