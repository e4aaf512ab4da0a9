#pragma once
// The library's frame windows as the looks see them: each may hold a ribbon bar.
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIFrameWnd.h"

class CVaroRibbonBar;

class CVaroFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CVaroFrameWnd)
public:
    CVaroRibbonBar* ribbonBar = nullptr;
};

class CVaroMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(CVaroMDIFrameWnd)
public:
    CVaroRibbonBar* ribbonBar = nullptr;
};

// The ribbon bar of a library frame, or null.
CVaroRibbonBar* VaroGetFrameRibbon(CWnd* frame);
