#include "classlib/ole/OleDataObject.h"

#include <cstring>
#include <utility>

#include "classlib/files/SharedFile.h"
#include "classlib/ole/FormatEtc.h"
#include "classlib/ole/OleStreamFile.h"

IMPLEMENT_DYNAMIC(COleDataObject, CObject)

namespace {

HGLOBAL CopyGlobal(HGLOBAL source)
{
    const SIZE_T size = GlobalSize(source);
    const void* from = GlobalLock(source);
    if (!from)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (void* to = copy ? GlobalLock(copy) : nullptr) {
        std::memcpy(to, from, size);
        GlobalUnlock(copy);
    }
    GlobalUnlock(source);
    return copy;
}

} // namespace

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    if (m_lpEnumerator)
        std::exchange(m_lpEnumerator, nullptr)->Release();
    return std::exchange(m_lpDataObject, nullptr);
}

void COleDataObject::Release()
{
    LPDATAOBJECT dataObject = Detach();
    if (dataObject && m_bAutoRelease)
        dataObject->Release();
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT clipboard = nullptr;
    if (FAILED(OleGetClipboard(&clipboard)))
        return FALSE;
    Attach(clipboard, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (m_lpDataObject && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject)
        return FALSE;
    FORMATETC format = FormatFor(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_FILE);
    return m_lpDataObject->QueryGetData(&format) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject || !lpStgMedium)
        return FALSE;
    FORMATETC format = FormatFor(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_FILE);
    *lpStgMedium = {};
    return SUCCEEDED(m_lpDataObject->GetData(&format, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject)
        return nullptr;
    FORMATETC format = FormatFor(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium = {};
    if (FAILED(m_lpDataObject->GetData(&format, &medium)))
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A block the source still owns (it asks for a release call) is copied.
    if (medium.pUnkForRelease) {
        HGLOBAL copy = CopyGlobal(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return copy;
    }
    return medium.hGlobal;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium = {};
    if (!GetData(cfFormat, &medium, lpFormatEtc))
        return nullptr;
    if (medium.tymed == TYMED_ISTREAM) {
        IStream* stream = medium.pstm;
        stream->AddRef();
        ReleaseStgMedium(&medium);
        return new COleStreamFile(stream);
    }
    if (medium.tymed == TYMED_HGLOBAL) {
        HGLOBAL block = medium.pUnkForRelease ? CopyGlobal(medium.hGlobal) : medium.hGlobal;
        if (medium.pUnkForRelease)
            ReleaseStgMedium(&medium);
        if (!block)
            return nullptr;
        // The file's size is the block's: the data carries no other length.
        auto* file = new CSharedFile;
        file->SetHandle(block, FALSE);
        return file;
    }
    ReleaseStgMedium(&medium);
    return nullptr;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator)
        std::exchange(m_lpEnumerator, nullptr)->Release();
    if (m_lpDataObject)
        m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (!m_lpEnumerator || !lpFormatEtc)
        return FALSE;
    ULONG fetched = 0;
    if (m_lpEnumerator->Next(1, lpFormatEtc, &fetched) != S_OK || fetched != 1)
        return FALSE;
    if (lpFormatEtc->ptd) {
        CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = nullptr;
    }
    return TRUE;
}
