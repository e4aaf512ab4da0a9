// Message maps: window messages, registered messages, commands, control
// notifications and their reflection to the control that sent them.
#include <gtest/gtest.h>

#include "RecordingApp.h"

#include "classlib/windows/CmdUI.h"
#include "classlib/windows/Wnd.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;
const UINT kRegisteredMessage = RegisterWindowMessageA("ClassLibTests.Registered");
const UINT kPrivateMessage = WM_APP + 7;
const UINT kChildId = 100;

// A child control that handles some of its own notifications.
class CReflectingChild : public CWnd
{
public:
    BOOL m_bStopNotify = TRUE;

    void OnClickedReflected() { g_calls.push_back("child:clicked"); }
    BOOL OnCustomNotify(NMHDR*, LRESULT* pResult)
    {
        g_calls.push_back("child:notify");
        *pResult = 5;
        return m_bStopNotify;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClickedReflected)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnCustomNotify)
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        g_calls.push_back("parent:create");
        return CWnd::OnCreate(lpcs);
    }
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam)
    {
        g_calls.push_back("parent:private");
        return static_cast<LRESULT>(wParam + lParam);
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        g_calls.push_back("parent:registered");
        return static_cast<LRESULT>(wParam * 2);
    }
    void OnRange(UINT nID) { g_calls.push_back("parent:range " + std::to_string(nID)); }
    void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID != 5002); }
    void OnChildClicked() { g_calls.push_back("parent:clicked"); }
    void OnChildNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        g_calls.push_back("parent:notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 9;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(kPrivateMessage, OnPrivate)
    ON_REGISTERED_MESSAGE(kRegisteredMessage, OnRegistered)
    ON_COMMAND_RANGE(5000, 5999, OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(5000, 5999, OnUpdateRange)
    ON_BN_CLICKED(kChildId, OnChildClicked)
    ON_NOTIFY(NM_CLICK, kChildId, OnChildNotify)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, kChildId));
    }

    void TearDown() override { parent.DestroyWindow(); }

    LRESULT SendNotify(UINT code)
    {
        NMHDR header = {child.m_hWnd, kChildId, code};
        return parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&header));
    }

    CRecordingApp app;
    CParentWnd parent;
    CReflectingChild child;
};

TEST_F(MessageMapTest, WindowAndRegisteredMessagesReachTheirHandlers)
{
    EXPECT_EQ(g_calls, std::vector<std::string>{"parent:create"});
    EXPECT_EQ(parent.SendMessage(kPrivateMessage, 3, 4), 7);
    EXPECT_EQ(parent.SendMessage(kRegisteredMessage, 21, 0), 42);
    EXPECT_EQ(g_calls.back(), "parent:registered");
}

TEST_F(MessageMapTest, CommandRangePassesTheIdAndSkipsDisabledCommands)
{
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5001, 0), 0);
    // A menu or accelerator command whose update handler disables it does nothing.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5002, 1), 0);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5999, 0), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent:create", "parent:range 5001", "parent:range 5999"}));
}

TEST_F(MessageMapTest, ControlNotificationHandledByTheChildDoesNotReachTheParent)
{
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(g_calls.back(), "child:clicked");
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "parent:clicked"), 0);
}

TEST_F(MessageMapTest, ReflectedNotifyStopsOrContinuesByItsResult)
{
    child.m_bStopNotify = TRUE;
    EXPECT_EQ(SendNotify(NM_CLICK), 5);
    EXPECT_EQ(g_calls.back(), "child:notify");

    child.m_bStopNotify = FALSE;
    g_calls.clear();
    EXPECT_EQ(SendNotify(NM_CLICK), 9);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child:notify", "parent:notify 100"}));
}

TEST_F(MessageMapTest, UnmappedMessagesGoToTheDefaultProcedure)
{
    parent.SetWindowText("renamed");
    CString text;
    parent.GetWindowText(text);
    EXPECT_STREQ(text, "renamed");
    EXPECT_EQ(SendNotify(NM_DBLCLK), 0);
}

} // namespace
