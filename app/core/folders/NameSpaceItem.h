// One shell item-ID list together with the shell allocator that owns it.
// Every list it holds was allocated by that allocator; an empty list (the
// terminator alone) names the desktop.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include "classlib/com/ComPtr.h"

class CNameSpaceItem
{
public:
    // An empty list (the desktop).
    CNameSpaceItem();
    explicit CNameSpaceItem(LPCITEMIDLIST pList);
    CNameSpaceItem(const CNameSpaceItem& other);
    CNameSpaceItem& operator=(const CNameSpaceItem& other);
    ~CNameSpaceItem();

    // A copy of the list; NULL gives the empty list.
    void Assign(LPCITEMIDLIST pList);
    // Appends the items of a list relative to this one.
    void Append(LPCITEMIDLIST pRelative);
    // Drops the last item; an empty or one-item list becomes empty.
    void RemoveLast();
    void Free();
    // Frees the list held and answers where a shell call may put a list it
    // allocated with the shell allocator, which this item then owns.
    LPITEMIDLIST* Receive();

    LPCITEMIDLIST GetList() const { return m_pList; }
    BOOL IsEmpty() const { return !m_pList || m_pList->mkid.cb == 0; }

    // Item by item, byte for byte: two lists naming one folder in different
    // ways are not equal. Two NULL lists are equal, one NULL list is not.
    static BOOL IsEqual(LPCITEMIDLIST a, LPCITEMIDLIST b);

private:
    // A zeroed block from the allocator, or null.
    LPITEMIDLIST Allocate(UINT nBytes) const;
    // Frees the list held and holds the new one.
    void Take(LPITEMIDLIST pNew);

    CComPtr<IMalloc> m_pMalloc;
    LPITEMIDLIST m_pList = nullptr;
};

// Bytes of the list's items, without the terminator; 0 for NULL.
UINT GetItemIdListSize(LPCITEMIDLIST pList);
// The number of items before the terminator; 0 for NULL.
UINT GetItemIdListDepth(LPCITEMIDLIST pList);
