#include "classlib/core/CollectionHelpers.h"

UINT HashKey(LPCSTR key)
{
    UINT nHash = 0;
    if (key) {
        while (*key)
            nHash = (nHash << 5) + nHash + static_cast<BYTE>(*key++);
    }
    return nHash;
}
