#include "BatchTreeEntry.h"

CBatchTreeEntry* CBatchTreeEntry::NewFolder(const CString& strName)
{
    auto* pEntry = new CBatchTreeEntry;
    pEntry->m_strName = strName;
    return pEntry;
}

CBatchTreeEntry* CBatchTreeEntry::NewFile(const CString& strPath)
{
    auto* pEntry = new CBatchTreeEntry;
    pEntry->m_bFolder = FALSE;
    pEntry->m_strPath = strPath;
    pEntry->m_strName = strPath.Mid(strPath.ReverseFind('\\') + 1);
    return pEntry;
}

CBatchTreeEntry::~CBatchTreeEntry()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
}

CBatchTreeEntry* CBatchTreeEntry::FindItem(HTREEITEM hItem, CBatchTreeEntry** ppParent, POSITION* pPosition)
{
    if (!hItem)
        return nullptr;
    if (m_hItem == hItem) {
        if (ppParent)
            *ppParent = nullptr;
        return this;
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION current = pos;
        CBatchTreeEntry* pChild = GetNext(pos);
        if (pChild->m_hItem == hItem) {
            if (ppParent)
                *ppParent = this;
            if (pPosition)
                *pPosition = current;
            return pChild;
        }
        if (CBatchTreeEntry* pFound = pChild->FindItem(hItem, ppParent, pPosition))
            return pFound;
    }
    return nullptr;
}
