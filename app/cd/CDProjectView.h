#pragma once
// The window of a CD project. For now it shows the empty project.
#include "classlib/docview/View.h"

class CCDProjectView : public CView
{
    DECLARE_DYNCREATE(CCDProjectView)

public:
    CCDProjectView() = default;

    void OnDraw(CDC* pDC) override;
};
