#pragma once
// The recording document of the first template; it holds no audio yet.
#include "classlib/docview/Document.h"

class CRecordingDoc : public CDocument
{
    DECLARE_DYNCREATE(CRecordingDoc)

public:
    CRecordingDoc() = default;
};
