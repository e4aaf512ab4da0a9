#pragma once
// Whether a command target's update handler lets a command run.
#include <gtest/gtest.h>

#include "classlib/windows/CmdTarget.h"
#include "classlib/windows/CmdUI.h"

namespace testing_support {

inline bool CommandEnabled(CCmdTarget& target, UINT nID)
{
    class CEnableCmdUI : public CCmdUI
    {
    public:
        void Enable(BOOL bOn) override { m_bEnabled = bOn != FALSE; }
        bool m_bEnabled = false;
    } cmdUI;
    cmdUI.m_nID = nID;
    EXPECT_TRUE(target.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
    return cmdUI.m_bEnabled;
}

} // namespace testing_support
