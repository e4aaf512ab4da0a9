// One folder or file of the Batch Processing Wizard's source tree. A folder
// owns its children (the list it is); a file has none. Folders become the
// target's sub-folders, files are the sources of a run.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "classlib/core/List.h"
#include "classlib/core/String.h"

class CBatchTreeEntry : public CList<CBatchTreeEntry*>
{
public:
    // A folder without a name: the top of a tree.
    CBatchTreeEntry() : CList<CBatchTreeEntry*>(10) { m_bFolder = TRUE; }
    // A folder entry of the name.
    static CBatchTreeEntry* NewFolder(const CString& strName);
    // A file entry of the full path; its name is the path's last part.
    static CBatchTreeEntry* NewFile(const CString& strPath);

    // Deletes the children, depth first.
    ~CBatchTreeEntry() override;
    CBatchTreeEntry(const CBatchTreeEntry&) = delete;
    CBatchTreeEntry& operator=(const CBatchTreeEntry&) = delete;

    // The entry shown by the tree item, in this entry's subtree (itself
    // included), or null; when found, parent and position locate it in its
    // parent's list (the parent is null for this entry itself).
    CBatchTreeEntry* FindItem(HTREEITEM hItem, CBatchTreeEntry** ppParent = nullptr, POSITION* pPosition = nullptr);

    CString m_strPath;   // empty for folders
    CString m_strName;
    BYTE m_bFolder = FALSE;
    HTREEITEM m_hItem = nullptr;
};
