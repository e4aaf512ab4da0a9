#include "folders/FolderCombo.h"

#include "folders/ShellFolderHelpers.h"

BEGIN_MESSAGE_MAP(CFolderCombo, CComboBoxEx)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
    ON_NOTIFY_REFLECT(CBEN_DELETEITEM, OnDeleteItem)
END_MESSAGE_MAP()

CFolderCombo::CFolderCombo()
{
    ::SHGetDesktopFolder(&m_pDesktop);
}

BOOL CFolderCombo::SetFolder(LPCITEMIDLIST pFolder)
{
    SendMessage(CB_RESETCONTENT);
    m_currentFolder.Assign(pFolder);
    SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(GetSystemSmallImageList()));

    Entries entries = BuildNamespaceList();
    for (size_t n = 0; n < entries.size(); ++n) {
        LPCITEMIDLIST pList = entries[n]->GetList();
        const ShellItemLook look = GetShellItemLook(pList);
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
        item.iItem = static_cast<INT_PTR>(n);
        item.pszText = const_cast<LPSTR>(look.strName.GetString());
        item.iImage = look.nIcon;
        item.iSelectedImage = look.nIcon;
        item.iIndent = static_cast<int>(GetItemIdListDepth(pList));
        const bool bCurrent = CNameSpaceItem::IsEqual(pList, m_currentFolder.GetList()) != FALSE;
        // The combo item owns the entry from here; CBEN_DELETEITEM frees it.
        CNameSpaceItem* pEntry = entries[n].release();
        item.lParam = reinterpret_cast<LPARAM>(pEntry);
        if (InsertItem(&item) < 0) {
            delete pEntry;
            continue;
        }
        if (bCurrent)
            SendMessage(CB_SETCURSEL, n);
    }
    return TRUE;
}

CFolderCombo::Entries CFolderCombo::BuildNamespaceList() const
{
    Entries entries;
    entries.push_back(std::make_unique<CNameSpaceItem>());
    AddChildFolders(entries, 1, *entries.front());

    CNameSpaceItem computer;
    ::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, computer.Receive());
    size_t nComputer = FindEntry(entries, computer.GetList());
    if (nComputer == entries.size())
        nComputer = entries.size() - 1;
    // Copied: inserting moves the entries.
    const CNameSpaceItem computerEntry(*entries[nComputer]);
    AddChildFolders(entries, nComputer + 1, computerEntry);

    // The folders between the nearest listed ancestor and the target.
    std::vector<CNameSpaceItem> chain;
    CNameSpaceItem ancestor(m_currentFolder);
    size_t nFound;
    while ((nFound = FindEntry(entries, ancestor.GetList())) == entries.size()) {
        chain.push_back(ancestor);
        ancestor.RemoveLast();
    }
    size_t nPosition = nFound + 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        entries.insert(entries.begin() + nPosition++, std::make_unique<CNameSpaceItem>(*it));
    return entries;
}

size_t CFolderCombo::AddChildFolders(Entries& entries, size_t nPosition, const CNameSpaceItem& folder) const
{
    if (!m_pDesktop)
        return nPosition;
    CComPtr<IShellFolder> pFolder;
    if (folder.IsEmpty())
        pFolder = m_pDesktop;
    else if (FAILED(m_pDesktop->BindToObject(folder.GetList(), nullptr, IID_IShellFolder,
                                             reinterpret_cast<void**>(&pFolder))))
        return nPosition;
    CComPtr<IEnumIDList> pEnum;
    if (FAILED(pFolder->EnumObjects(m_hWnd, SHCONTF_FOLDERS, &pEnum)) || !pEnum)
        return nPosition;
    CNameSpaceItem child;
    while (pEnum->Next(1, child.Receive(), nullptr) == S_OK) {
        auto pAbsolute = std::make_unique<CNameSpaceItem>(folder);
        pAbsolute->Append(child.GetList());
        entries.insert(entries.begin() + nPosition++, std::move(pAbsolute));
    }
    return nPosition;
}

size_t CFolderCombo::FindEntry(const Entries& entries, LPCITEMIDLIST pList)
{
    for (size_t n = 0; n < entries.size(); ++n) {
        if (CNameSpaceItem::IsEqual(entries[n]->GetList(), pList))
            return n;
    }
    return entries.size();
}

void CFolderCombo::OnSelChange()
{
    const int nSel = static_cast<int>(SendMessage(CB_GETCURSEL));
    if (nSel < 0)
        return;
    COMBOBOXEXITEMA item = {};
    item.mask = CBEIF_LPARAM;
    item.iItem = nSel;
    if (!GetItem(&item) || !item.lParam)
        return;
    m_currentFolder.Assign(reinterpret_cast<const CNameSpaceItem*>(item.lParam)->GetList());
    NotifyFolderEvent(*this, kFolderEventChosen);
}

void CFolderCombo::OnDeleteItem(NMHDR* pHeader, LRESULT* pResult)
{
    delete reinterpret_cast<CNameSpaceItem*>(reinterpret_cast<NMCOMBOBOXEXA*>(pHeader)->ceItem.lParam);
    *pResult = 0;
}
