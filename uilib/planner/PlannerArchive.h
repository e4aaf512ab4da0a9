#pragma once
// Reading the planner's archives, which may come from the clipboard or a
// drag from another process: every object read is a new object of an
// expected class that the caller owns, never a back reference to one read
// before, and every count is checked against what is left to read and a
// limit before anything is made for it.
#include "classlib/files/Archive.h"
#include "planner/PlannerClipArchive.h"

#include <memory>

namespace planner {

// Reads an object of the class (or a class derived from it). The null
// reference gives nullptr when allowNull is true; otherwise it, object back
// references and other classes throw the archive exception.
std::unique_ptr<CObject> ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass, bool allowNull = false);

// The same, typed: pClass is T's run-time class.
template <class T>
std::unique_ptr<T> ReadOwned(CArchive& ar, const CRuntimeClass* pClass, bool allowNull = false)
{
    return std::unique_ptr<T>(static_cast<T*>(ReadOwnedObject(ar, pClass, allowNull).release()));
}

// Throws the archive exception when count is above maxCount or when fewer
// than count * bytesPerEntry bytes are left.
void CheckCount(CArchive& ar, ULONGLONG count, ULONGLONG maxCount, ULONGLONG bytesPerEntry);

} // namespace planner
