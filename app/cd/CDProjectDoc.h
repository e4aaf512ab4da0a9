#pragma once
// A CD project: the list of tracks to burn on an audio CD. For now an empty
// project that the program can open and close.
#include <cstdint>

#include "classlib/docview/Document.h"

class CCDProjectDoc : public CDocument
{
    DECLARE_DYNCREATE(CCDProjectDoc)

public:
    CCDProjectDoc() = default;

    // The length of all tracks together, in frames at 44,100 Hz.
    int64_t GetTotalLength() const { return 0; }
};
