#pragma once
// COleDataObject: reads data offered by a drag and drop source or the
// clipboard through its IDataObject.
#include <ole2.h>

#include "classlib/core/Object.h"

class CFile;

class COleDataObject : public CObject
{
    DECLARE_DYNAMIC(COleDataObject)
public:
    COleDataObject() = default;
    ~COleDataObject() override;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // With bAutoRelease the object takes over one reference and releases it;
    // without, the caller's reference is only borrowed.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    BOOL AttachClipboard();
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // A global memory block the caller owns and frees, or nullptr.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The data as a file the caller deletes (a shared memory file or a
    // stream file), or nullptr when the format is not offered.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

private:
    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
    LPENUMFORMATETC m_lpEnumerator = nullptr;
};
