#pragma once
// The owner of one GDI object handle. The handle is deleted with the object
// unless it was detached; FromHandle wraps a handle the caller does not own in
// a temporary object of the matching kind.
#include "classlib/core/Object.h"

class CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();
    BOOL operator==(const CGdiObject& obj) const { return m_hObject == obj.m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return m_hObject != obj.m_hObject; }

protected:
    // Takes a freshly created handle: FALSE when creation failed.
    BOOL TakeCreated(HGDIOBJ hObject) { return hObject != nullptr && Attach(hObject); }
    // Same, for the constructors that create: a failure throws the resource exception.
    void TakeCreatedOrThrow(HGDIOBJ hObject);
};
