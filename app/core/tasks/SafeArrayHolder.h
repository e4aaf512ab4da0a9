// Owner of a one-dimensional safe array, such as a block of VT_R4 samples
// holding frames interleaved (element f * channels + c is channel c of frame f).
#pragma once

#include <windows.h>
#include <oleauto.h>

class CSafeArrayHolder
{
public:
    // Frames per block that the program's own workers move.
    static const long kBlockFrames = 16384;

    CSafeArrayHolder() = default;
    CSafeArrayHolder(const CSafeArrayHolder&) = delete;
    CSafeArrayHolder& operator=(const CSafeArrayHolder&) = delete;
    ~CSafeArrayHolder();

    // Fails when the holder already has an array.
    bool Create(VARTYPE vt, long nCount);
    long GetCount() const;
    // Keeps an array of that size; otherwise a new zero-based array of the
    // same element type without the old contents. Fails while the data is locked.
    bool Resize(long nCount);
    // Locks the data for direct access; Unlock before the array changes.
    bool Lock();
    void Unlock();
    // Lets go of the array (destroying it when owned); the holder is empty after.
    void Destroy();

    bool m_bOwned = false;
    bool m_bLocked = false;
    void* m_pData = nullptr;
    SAFEARRAY* m_psa = nullptr;
};
