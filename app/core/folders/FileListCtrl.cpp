#include "folders/FileListCtrl.h"

#include "FileExtension.h"
#include "folders/ShellFolderHelpers.h"

BEGIN_MESSAGE_MAP(CFileListCtrl, CVaroListCtrl)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, OnDeleteItem)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

CFileListCtrl::CFileListCtrl()
{
    ::SHGetDesktopFolder(&m_pDesktop);
}

CComPtr<IShellFolder> CFileListCtrl::BindCurrentFolder() const
{
    if (!m_pDesktop || m_currentFolder.IsEmpty())
        return m_pDesktop;
    CComPtr<IShellFolder> pFolder;
    if (FAILED(m_pDesktop->BindToObject(m_currentFolder.GetList(), nullptr, IID_IShellFolder,
                                        reinterpret_cast<void**>(&pFolder))))
        return nullptr;
    return pFolder;
}

BOOL CFileListCtrl::DisplayFolder(LPCITEMIDLIST pFolder)
{
    DeleteAllItems();
    m_currentFolder.Assign(pFolder);
    CComPtr<IShellFolder> pShellFolder = BindCurrentFolder();
    if (!pShellFolder)
        return FALSE;

    if (!(GetStyle() & LVS_SHAREIMAGELISTS))
        ModifyStyle(0, LVS_SHAREIMAGELISTS);
    SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(GetSystemSmallImageList()));

    CComPtr<IEnumIDList> pEnum;
    const HRESULT hr = pShellFolder->EnumObjects(m_hWnd, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &pEnum);
    if (FAILED(hr))
        return FALSE;
    // An empty folder may answer S_FALSE without an enumerator.
    int nPosition = 0;
    int nFolders = 0;
    CNameSpaceItem item;
    while (pEnum && pEnum->Next(1, item.Receive(), nullptr) == S_OK)
        InsertEnumeratedItem(pShellFolder, item.GetList(), nPosition++, nFolders);

    SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    return TRUE;
}

void CFileListCtrl::InsertEnumeratedItem(IShellFolder* pFolder, LPCITEMIDLIST pRelative, int nPosition, int& nFolders)
{
    CNameSpaceItem full(m_currentFolder);
    full.Append(pRelative);
    const ShellItemLook look = GetShellItemLook(full.GetList());

    LVITEMA lvItem = {};
    lvItem.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    lvItem.pszText = const_cast<LPSTR>(look.strName.GetString());
    lvItem.iImage = look.nIcon;
    const ULONG nAttributes = AttributesOf(pRelative, SFGAO_DISPLAYATTRMASK | SFGAO_FILESYSTEM | SFGAO_FOLDER);
    if (nAttributes & SFGAO_SHARE) {
        lvItem.state |= INDEXTOOVERLAYMASK(1);
        lvItem.stateMask |= LVIS_OVERLAYMASK;
    }
    if (nAttributes & SFGAO_GHOSTED) {
        lvItem.state |= LVIS_CUT;
        lvItem.stateMask |= LVIS_CUT;
    }

    if (!(nAttributes & SFGAO_FILESYSTEM))
        lvItem.iItem = nPosition;
    else if (nAttributes & SFGAO_FOLDER)
        lvItem.iItem = nFolders++;
    else if (IsKnownExtension(GetPathOfList(full.GetList())))
        lvItem.iItem = nPosition;
    else
        return;
    // The list item owns its relative list from here; LVN_DELETEITEM frees it.
    auto* pData = new CNameSpaceItem(pRelative);
    lvItem.lParam = reinterpret_cast<LPARAM>(pData);
    if (InsertItem(&lvItem) < 0)
        delete pData;
}

ULONG CFileListCtrl::AttributesOf(LPCITEMIDLIST pRelative, ULONG nAsked) const
{
    CComPtr<IShellFolder> pFolder = BindCurrentFolder();
    ULONG nAttributes = nAsked;
    if (!pFolder || FAILED(pFolder->GetAttributesOf(1, &pRelative, &nAttributes)))
        return 0;
    return nAttributes;
}

BOOL CFileListCtrl::IsKnownExtension(const CString& strPath) const
{
    const CString strExtension = ExtensionOfPath(strPath);
    for (POSITION pos = m_extensions.GetHeadPosition(); pos;) {
        if (SameExtension(m_extensions.GetNext(pos), strExtension))
            return TRUE;
    }
    return FALSE;
}

const CNameSpaceItem* CFileListCtrl::FocusedItem() const
{
    const int nItem = GetNextItem(-1, LVNI_FOCUSED);
    if (nItem < 0)
        return nullptr;
    return reinterpret_cast<const CNameSpaceItem*>(GetItemData(nItem));
}

void CFileListCtrl::OpenFocusedItem()
{
    const CNameSpaceItem* pItem = FocusedItem();
    if (!pItem)
        return;
    CNameSpaceItem full(m_currentFolder);
    full.Append(pItem->GetList());
    const ULONG nAttributes = AttributesOf(pItem->GetList(), SFGAO_FOLDER | SFGAO_FILESYSTEM);
    if ((nAttributes & SFGAO_FOLDER) || !(nAttributes & SFGAO_FILESYSTEM)) {
        DisplayFolder(full.GetList());
        NotifyFolderEvent(*this, kFolderEventFolderChanged);
        return;
    }
    m_strCurrentPath = GetPathOfList(full.GetList());
    NotifyFolderEvent(*this, kFolderEventChosen);
}

void CFileListCtrl::GoUp()
{
    CNameSpaceItem parent(m_currentFolder);
    parent.RemoveLast();
    DisplayFolder(parent.GetList());
    NotifyFolderEvent(*this, kFolderEventFolderChanged);
}

BOOL CFileListCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        OpenFocusedItem();
        return TRUE;
    }
    return CVaroListCtrl::PreTranslateMessage(pMsg);
}

void CFileListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CVaroListCtrl::OnLButtonDblClk(nFlags, point);
    OpenFocusedItem();
}

void CFileListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CVaroListCtrl::OnLButtonDown(nFlags, point);
    const CNameSpaceItem* pItem = FocusedItem();
    if (!pItem)
        return;
    CNameSpaceItem full(m_currentFolder);
    full.Append(pItem->GetList());
    const CString strPath = GetPathOfList(full.GetList());
    m_strCurrentPath = IsKnownExtension(strPath) ? strPath : CString();
    NotifyFolderEvent(*this, kFolderEventClicked);
}

void CFileListCtrl::OnDeleteItem(NMHDR* pHeader, LRESULT* pResult)
{
    delete reinterpret_cast<CNameSpaceItem*>(reinterpret_cast<NMLISTVIEW*>(pHeader)->lParam);
    *pResult = 0;
}

void CFileListCtrl::OnClick(NMHDR*, LRESULT* pResult)
{
    // Clicks reach the parent only as the clicked event.
    *pResult = 0;
}
