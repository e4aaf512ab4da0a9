#pragma once
// The window of a CD project. For now it shows the empty project.
#include "classlib/core/String.h"
#include "classlib/docview/View.h"

class CCDProjectView : public CView
{
    DECLARE_DYNCREATE(CCDProjectView)

public:
    CCDProjectView() = default;

    void OnDraw(CDC* pDC) override;

    // "2 out of 5 tracks are selected".
    CString GetTrackSelectionText() const;
};
