#pragma once
// COleDataSource: data offered to drag and drop or the clipboard. Cached
// data belongs to the source's data object, which lives as long as anyone
// (a drop target, the clipboard) still holds it, even after the
// COleDataSource itself is deleted.
#include <ole2.h>

#include "classlib/com/ComPtr.h"
#include "classlib/core/Object.h"
#include "classlib/ole/DropEffect.h"

class COleDropSource;

class COleDataSource : public CObject
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // The data source owns the block from here on (also when this throws).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // Takes over the medium (TYMED_HGLOBAL or TYMED_ISTREAM).
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();

    // Runs the drag; with a start rectangle (screen coordinates) the drag
    // begins only once the mouse leaves it (COleDropSource::OnBeginDrag).
    // Answers the effect the target chose, DROPEFFECT_NONE when cancelled.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);
    void SetClipboard();

    // The data object without a new reference.
    IDataObject* GetDataObject() const { return m_dataObject; }

private:
    class DataObject;
    CComPtr<IDataObject> m_dataObject;
    DataObject* m_data;
};
