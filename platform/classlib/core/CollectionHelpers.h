#pragma once
// How the collection templates save, compare and hash their elements.
// Overload these for an element type that needs another rule.
#include "classlib/core/String.h"
#include "classlib/files/Archive.h"

#include <type_traits>

// Saves or loads nCount elements. Plain values travel as their bytes,
// strings in the archive's string form, other types through their own
// archive operators; anything else cannot be saved.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_arithmetic_v<TYPE> || std::is_enum_v<TYPE>) {
        BYTE* pBytes = reinterpret_cast<BYTE*>(pElements);
        for (ULONGLONG nLeft = static_cast<ULONGLONG>(nCount) * sizeof(TYPE); nLeft > 0;) {
            UINT nChunk = nLeft < 0x40000000 ? static_cast<UINT>(nLeft) : 0x40000000;
            if (ar.IsStoring())
                ar.Write(pBytes, nChunk);
            else if (ar.Read(pBytes, nChunk) != nChunk)
                AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
            pBytes += nChunk;
            nLeft -= nChunk;
        }
    } else {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if constexpr (requires(CArchive& a, TYPE& t) { a << t; a >> t; }) {
                if (ar.IsStoring())
                    ar << pElements[i];
                else
                    ar >> pElements[i];
            } else {
                AfxThrowNotSupportedException();
            }
        }
    }
}

// The fewest bytes one saved element takes, for checking counts read from
// an archive before room is made for them.
template <class TYPE>
constexpr ULONGLONG MinimumSerializedSize()
{
    if constexpr (std::is_arithmetic_v<TYPE> || std::is_enum_v<TYPE>)
        return sizeof(TYPE);
    else
        return 1;
}

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Hash values decide where a key sits in a map and so the order in which
// GetNextAssoc visits the keys.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<ULONGLONG>(key) >> 4);
}

UINT HashKey(LPCSTR key);
inline UINT HashKey(const CString& key)
{
    return HashKey(key.GetString());
}
