#include "planner/PlannerArchive.h"

namespace planner {

std::unique_ptr<CObject> ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass, bool allowNull)
{
    const DWORD nullTag = 0;
    UINT schema = 0;
    DWORD objectTag = 0;
    CRuntimeClass* pClassRead = ar.ReadClass(pClass, &schema, &objectTag);
    if (!pClassRead) {
        if (allowNull && objectTag == nullTag)
            return nullptr;
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    std::unique_ptr<CObject> object(pClassRead->CreateObject());
    if (!object)
        AfxThrowArchiveException(CArchiveException::badClass);
    // Numbered as the writer numbered it, so that later class references
    // keep their indices.
    ar.MapObject(object.get());
    ar.SetObjectSchema(schema);
    object->Serialize(ar);
    return object;
}

void CheckCount(CArchive& ar, ULONGLONG count, ULONGLONG maxCount, ULONGLONG bytesPerEntry)
{
    if (count > maxCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckAvailable(count * bytesPerEntry);
}

} // namespace planner
