// An extended combo box of the desktop, its folders, the drives and the chain
// of folders down to the current one, indented by depth with the system's
// small icons. Choosing an entry tells the parent (kFolderEventChosen).
#pragma once

#include <memory>
#include <vector>

#include "classlib/com/ComPtr.h"
#include "classlib/controls/ComboBoxEx.h"
#include "folders/NameSpaceItem.h"

class CFolderCombo : public CComboBoxEx
{
public:
    CFolderCombo();

    // Fills the combo for the folder (an absolute list) and selects it.
    BOOL SetFolder(LPCITEMIDLIST pFolder);
    LPCITEMIDLIST GetCurrentFolder() const { return m_currentFolder.GetList(); }

protected:
    void OnSelChange();
    void OnDeleteItem(NMHDR* pHeader, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    using Entries = std::vector<std::unique_ptr<CNameSpaceItem>>;
    Entries BuildNamespaceList() const;
    // Inserts the folder's child folders (absolute lists) at the position, in
    // enumeration order; answers the position after the last one.
    size_t AddChildFolders(Entries& entries, size_t nPosition, const CNameSpaceItem& folder) const;
    static size_t FindEntry(const Entries& entries, LPCITEMIDLIST pList);

    CComPtr<IShellFolder> m_pDesktop;
    CNameSpaceItem m_currentFolder;
};
