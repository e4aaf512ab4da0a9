#pragma once
// A document that holds embedded OLE items. An item's server may be active
// in place inside one of the document's views; the frames ask which item
// that is, to leave their layout and menus to it meanwhile.
#include <vector>

#include "classlib/docview/Document.h"

class COleDocument;
class CWnd;

class COleClientItem
{
public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    // The item joins the document's items for its lifetime.
    explicit COleClientItem(COleDocument* pContainerDoc);
    virtual ~COleClientItem();
    COleClientItem(const COleClientItem&) = delete;
    COleClientItem& operator=(const COleClientItem&) = delete;

    COleDocument* GetDocument() const { return m_pDocument; }
    ItemState GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    // The view the item is active in; null while it is not active in place.
    CWnd* GetActiveView() const { return m_pView; }
    // The server's object became active in place inside the view (with its
    // own user interface when bUIActive), or went back to loaded (null view).
    void SetInPlaceState(CWnd* pView, BOOL bUIActive);
    // The object leaves the view it was active in; the item stays loaded.
    void Deactivate() { SetInPlaceState(nullptr, FALSE); }

private:
    friend class COleDocument;
    COleDocument* m_pDocument;
    ItemState m_nItemState = loadedState;
    CWnd* m_pView = nullptr;
};

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)

public:
    COleDocument() = default;
    // Items that outlive the document no longer point at it.
    ~COleDocument() override;

    const std::vector<COleClientItem*>& GetItems() const { return m_items; }
    // The item active in place inside the window (a view of this document), or null.
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) const;

private:
    friend class COleClientItem;
    std::vector<COleClientItem*> m_items;
};
