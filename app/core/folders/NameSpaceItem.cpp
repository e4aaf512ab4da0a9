#include "folders/NameSpaceItem.h"

#include <cstring>

namespace {

LPCITEMIDLIST NextItem(LPCITEMIDLIST pItem)
{
    return reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(pItem) + pItem->mkid.cb);
}

} // namespace

UINT GetItemIdListSize(LPCITEMIDLIST pList)
{
    UINT nBytes = 0;
    for (LPCITEMIDLIST pItem = pList; pItem && pItem->mkid.cb; pItem = NextItem(pItem))
        nBytes += pItem->mkid.cb;
    return nBytes;
}

UINT GetItemIdListDepth(LPCITEMIDLIST pList)
{
    UINT nDepth = 0;
    for (LPCITEMIDLIST pItem = pList; pItem && pItem->mkid.cb; pItem = NextItem(pItem))
        ++nDepth;
    return nDepth;
}

CNameSpaceItem::CNameSpaceItem()
{
    ::SHGetMalloc(&m_pMalloc);
    Assign(nullptr);
}

CNameSpaceItem::CNameSpaceItem(LPCITEMIDLIST pList)
{
    ::SHGetMalloc(&m_pMalloc);
    Assign(pList);
}

CNameSpaceItem::CNameSpaceItem(const CNameSpaceItem& other) : CNameSpaceItem(other.m_pList) {}

CNameSpaceItem& CNameSpaceItem::operator=(const CNameSpaceItem& other)
{
    if (this != &other)
        Assign(other.m_pList);
    return *this;
}

CNameSpaceItem::~CNameSpaceItem()
{
    Free();
}

LPITEMIDLIST CNameSpaceItem::Allocate(UINT nBytes) const
{
    auto* pNew = m_pMalloc ? static_cast<LPITEMIDLIST>(m_pMalloc->Alloc(nBytes)) : nullptr;
    if (pNew)
        std::memset(pNew, 0, nBytes);
    return pNew;
}

void CNameSpaceItem::Take(LPITEMIDLIST pNew)
{
    Free();
    m_pList = pNew;
}

void CNameSpaceItem::Assign(LPCITEMIDLIST pList)
{
    // Built before the held list is freed: the source may be that list.
    const UINT nSize = GetItemIdListSize(pList);
    LPITEMIDLIST pNew = Allocate(nSize + 2);
    if (pNew && nSize)
        std::memcpy(pNew, pList, nSize);
    Take(pNew);
}

void CNameSpaceItem::Append(LPCITEMIDLIST pRelative)
{
    const UINT nOwn = GetItemIdListSize(m_pList);
    const UINT nOther = GetItemIdListSize(pRelative);
    LPITEMIDLIST pNew = Allocate(nOwn + nOther + 2);
    if (!pNew)
        return;
    if (nOwn)
        std::memcpy(pNew, m_pList, nOwn);
    if (nOther)
        std::memcpy(reinterpret_cast<BYTE*>(pNew) + nOwn, pRelative, nOther);
    Take(pNew);
}

void CNameSpaceItem::RemoveLast()
{
    UINT nKeep = 0;
    const UINT nDepth = GetItemIdListDepth(m_pList);
    LPCITEMIDLIST pItem = m_pList;
    for (UINT i = 0; i + 1 < nDepth; ++i, pItem = NextItem(pItem))
        nKeep += pItem->mkid.cb;
    LPITEMIDLIST pNew = Allocate(nKeep + 2);
    if (!pNew)
        return;
    if (nKeep)
        std::memcpy(pNew, m_pList, nKeep);
    Take(pNew);
}

void CNameSpaceItem::Free()
{
    if (m_pList && m_pMalloc)
        m_pMalloc->Free(m_pList);
    m_pList = nullptr;
}

LPITEMIDLIST* CNameSpaceItem::Receive()
{
    Free();
    return &m_pList;
}

BOOL CNameSpaceItem::IsEqual(LPCITEMIDLIST a, LPCITEMIDLIST b)
{
    if (!a || !b)
        return !a && !b;
    const bool bEmptyA = a->mkid.cb == 0;
    const bool bEmptyB = b->mkid.cb == 0;
    if (bEmptyA || bEmptyB)
        return bEmptyA && bEmptyB;
    for (; a->mkid.cb && b->mkid.cb; a = NextItem(a), b = NextItem(b)) {
        if (a->mkid.cb != b->mkid.cb || std::memcmp(a, b, a->mkid.cb) != 0)
            return FALSE;
    }
    return a->mkid.cb == 0 && b->mkid.cb == 0;
}
