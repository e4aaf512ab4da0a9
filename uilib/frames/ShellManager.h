#pragma once
// The library's one service object for shell item-ID lists and the shell's
// folder browser. Constructing it makes it the global manager; it lives as
// long as the workspace that creates it.
#include <windows.h>
#include <shlobj.h>

#include "classlib/core/Object.h"
#include "classlib/core/String.h"

class CWnd;

class CVaroShellManager : public CObject
{
public:
    CVaroShellManager();
    ~CVaroShellManager() override;
    CVaroShellManager(const CVaroShellManager&) = delete;
    CVaroShellManager& operator=(const CVaroShellManager&) = delete;

    // --- Item-ID lists ----------------------------------------------------
    // A list is a run of items, each a 16-bit byte count that counts itself,
    // ended by a zero count.
    LPITEMIDLIST GetNextItem(LPCITEMIDLIST list) const;
    UINT GetItemCount(LPCITEMIDLIST list) const;
    // Bytes including the terminator; 0 for no list.
    UINT GetItemSize(LPCITEMIDLIST list) const;
    LPITEMIDLIST CreateItem(UINT size) const;
    LPITEMIDLIST CopyItem(LPCITEMIDLIST list) const;
    LPITEMIDLIST ConcatenateItem(LPCITEMIDLIST first, LPCITEMIDLIST second) const;
    void FreeItem(LPITEMIDLIST list) const;
    // The parent of a list in a new list: -1 for an empty list, 0 with the
    // desktop for a one-item list, else the parent's item count.
    int GetParentItem(LPCITEMIDLIST list, LPITEMIDLIST& parent) const;
    HRESULT ItemFromPath(LPCSTR path, LPITEMIDLIST& list) const;

    BOOL BrowseForFolder(CString& folder, CWnd* owner = nullptr, LPCSTR initialFolder = nullptr,
                         LPCSTR title = nullptr, UINT flags = 0, int* imageIndex = nullptr);

private:
    friend int CALLBACK ShellManagerBrowseCallback(HWND, UINT, LPARAM, LPARAM);

    IMalloc* allocator = nullptr;
    LPCSTR initialFolder = nullptr;
};

// The workspace's shell manager, or null while none exists.
extern CVaroShellManager* varoShellManager;
