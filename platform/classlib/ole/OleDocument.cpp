#include "classlib/ole/OleDocument.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleClientItem::COleClientItem(COleDocument* pContainerDoc) : m_pDocument(pContainerDoc)
{
    if (m_pDocument)
        m_pDocument->m_items.push_back(this);
}

COleClientItem::~COleClientItem()
{
    if (m_pDocument)
        std::erase(m_pDocument->m_items, this);
}

void COleClientItem::SetInPlaceState(CWnd* pView, BOOL bUIActive)
{
    m_pView = pView;
    m_nItemState = !pView ? loadedState : bUIActive ? activeUIState : activeState;
}

COleDocument::~COleDocument()
{
    for (COleClientItem* item : m_items)
        item->m_pDocument = nullptr;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd) const
{
    if (!pWnd)
        return nullptr;
    const auto found = std::find_if(m_items.begin(), m_items.end(), [pWnd](const COleClientItem* item) {
        return item->IsInPlaceActive() && item->GetActiveView() == pWnd;
    });
    return found == m_items.end() ? nullptr : *found;
}
