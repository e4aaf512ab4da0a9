// A report list of the folders and audio files of one shell folder, with
// the system's small icons. Double click or Enter enters a folder or chooses
// a file; the parent hears of it through FolderControlEvent notifications.
// The owner gives the list its columns and its extension list.
#pragma once

#include "classlib/com/ComPtr.h"
#include "classlib/core/Collections.h"
#include "folders/NameSpaceItem.h"
#include "frames/ListCtrl.h"

class CFileListCtrl : public CVaroListCtrl
{
public:
    CFileListCtrl();

    // Shows the folder (an absolute list; NULL for the desktop). FALSE, with
    // the list left empty, when the folder cannot be bound or enumerated.
    BOOL DisplayFolder(LPCITEMIDLIST pFolder);
    // Enters the focused folder (or virtual item) or chooses the focused file.
    void OpenFocusedItem();
    // Shows the parent of the current folder.
    void GoUp();
    // Whether the path's extension is in the extension list, whatever the case.
    BOOL IsKnownExtension(const CString& strPath) const;

    LPCITEMIDLIST GetCurrentFolder() const { return m_currentFolder.GetList(); }
    const CString& GetCurrentPath() const { return m_strCurrentPath; }

    // Extensions without the dot that count as audio files, in any case.
    CStringList m_extensions;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnDeleteItem(NMHDR* pHeader, LRESULT* pResult);
    void OnClick(NMHDR* pHeader, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The focused item's relative list, or null with none.
    const CNameSpaceItem* FocusedItem() const;
    ULONG AttributesOf(LPCITEMIDLIST pRelative, ULONG nAsked) const;
    // The current folder's shell folder object, or null.
    CComPtr<IShellFolder> BindCurrentFolder() const;
    void InsertEnumeratedItem(IShellFolder* pFolder, LPCITEMIDLIST pRelative, int nPosition, int& nFolders);

    CComPtr<IShellFolder> m_pDesktop;
    CNameSpaceItem m_currentFolder;
    CString m_strCurrentPath;
};
