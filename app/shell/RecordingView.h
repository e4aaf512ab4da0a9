#pragma once
// The view of a recording document; it shows nothing yet.
#include "classlib/docview/View.h"

class CRecordingView : public CView
{
    DECLARE_DYNCREATE(CRecordingView)

public:
    CRecordingView() = default;

    void OnDraw(CDC* pDC) override;
};
