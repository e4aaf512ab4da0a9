#pragma once
// The probe with which a colour grid asks its command's handler whether
// the command is enabled.
#include "classlib/windows/CmdUI.h"

class CVaroColorCCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on = TRUE) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }

    BOOL enabled = TRUE;
};
