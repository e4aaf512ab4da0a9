#include "classlib/ole/OleDataSource.h"

#include <shlobj.h>

#include <vector>

#include "classlib/ole/FormatEtc.h"
#include "classlib/ole/OleDropSource.h"
#include "classlib/windows/Wnd.h"

IMPLEMENT_DYNAMIC(COleDataSource, CObject)

namespace {

bool Matches(const FORMATETC& offered, const FORMATETC& asked)
{
    return offered.cfFormat == asked.cfFormat && (offered.tymed & asked.tymed) != 0 &&
           offered.dwAspect == asked.dwAspect && (asked.lindex == -1 || asked.lindex == offered.lindex);
}

} // namespace

// The IDataObject that holds the cached formats.
class COleDataSource::DataObject final : public IDataObject
{
public:
    struct Entry
    {
        FORMATETC format;
        STGMEDIUM medium;
    };

    ~DataObject() { Empty(); }

    void Add(const FORMATETC& format, const STGMEDIUM& medium)
    {
        // A format cached again replaces the earlier data.
        for (Entry& entry : m_entries) {
            if (entry.format.cfFormat == format.cfFormat && entry.format.tymed == format.tymed) {
                ReleaseStgMedium(&entry.medium);
                entry = {format, medium};
                return;
            }
        }
        m_entries.push_back({format, medium});
    }

    void Empty()
    {
        for (Entry& entry : m_entries)
            ReleaseStgMedium(&entry.medium);
        m_entries.clear();
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG count = InterlockedDecrement(&m_references);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!format || !medium)
            return E_INVALIDARG;
        const Entry* entry = Find(*format);
        if (!entry)
            return DV_E_FORMATETC;
        // The receiver owns what it gets: a copy of a block, another
        // reference of a stream.
        *medium = {};
        medium->tymed = entry->medium.tymed;
        if (entry->medium.tymed == TYMED_HGLOBAL) {
            medium->hGlobal = OleDuplicateData(entry->medium.hGlobal, format->cfFormat, GMEM_MOVEABLE);
            return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
        }
        if (entry->medium.tymed == TYMED_ISTREAM) {
            medium->pstm = entry->medium.pstm;
            medium->pstm->AddRef();
            return S_OK;
        }
        return DV_E_TYMED;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        if (!format)
            return E_INVALIDARG;
        return Find(*format) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out)
            out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override
    {
        if (!enumerator)
            return E_POINTER;
        *enumerator = nullptr;
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        for (const Entry& entry : m_entries)
            formats.push_back(entry.format);
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), enumerator);
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    const Entry* Find(const FORMATETC& format) const
    {
        for (const Entry& entry : m_entries) {
            if (Matches(entry.format, format))
                return &entry;
        }
        return nullptr;
    }

    volatile LONG m_references = 1;
    std::vector<Entry> m_entries;
};

COleDataSource::COleDataSource() : m_data(new DataObject)
{
    m_dataObject.Attach(m_data);
}

COleDataSource::~COleDataSource() = default;

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    CacheData(cfFormat, &medium, lpFormatEtc);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (!lpStgMedium || (lpStgMedium->tymed != TYMED_HGLOBAL && lpStgMedium->tymed != TYMED_ISTREAM)) {
        if (lpStgMedium)
            ReleaseStgMedium(lpStgMedium);
        AfxThrowInvalidArgException();
    }
    FORMATETC format = FormatFor(cfFormat, lpFormatEtc, lpStgMedium->tymed);
    format.tymed = lpStgMedium->tymed;
    m_data->Add(format, *lpStgMedium);
}

void COleDataSource::Empty()
{
    m_data->Empty();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    COleDropSource defaultSource;
    COleDropSource* source = pDropSource ? pDropSource : &defaultSource;
    if (lpRectStartDrag)
        source->m_rectStartDrag = *lpRectStartDrag;
    else
        SetRectEmpty(&source->m_rectStartDrag);
    if (!source->OnBeginDrag(CWnd::FromHandle(::GetFocus())))
        return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(m_dataObject, source->GetDropSource(), dwEffects, &effect);
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

void COleDataSource::SetClipboard()
{
    const HRESULT result = OleSetClipboard(m_dataObject);
    if (FAILED(result))
        AfxThrowOleException(result);
}
