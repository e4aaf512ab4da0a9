#pragma once
// The frame of a document window inside the main window.
#include "classlib/docview/MDIChildWnd.h"

class CChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)

public:
    CChildFrame() = default;
};
