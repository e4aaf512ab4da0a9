// Commands travel view -> document -> child frame -> main frame ->
// application, and command states are asked along the same way when idle.
#include "DocViewFixture.h"

#include "classlib/windows/CmdUI.h"

namespace {

TEST_F(DocViewTest, CommandPassesViewDocumentChildFrameMainFrameThenApplication)
{
    ASSERT_NE(NewNote(), nullptr);
    pMainFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_ROUTE, 0), 0);
    EXPECT_EQ(g_route,
              (std::vector<std::string>{"view", "document", "child frame", "main frame", "application"}));
}

TEST_F(DocViewTest, MenuCommandReachesTheActiveDocumentThroughFrameAndView)
{
    CNoteDoc* pFirst = NewNote();
    CNoteDoc* pSecond = NewNote();
    ASSERT_TRUE(pFirst && pSecond);
    FrameOf(pFirst)->MDIActivate();

    pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_DOCUMENT, 0), 0);
    PumpPendingMessages();
    EXPECT_EQ(pFirst->m_nCommands, 1);
    EXPECT_EQ(pSecond->m_nCommands, 0);
}

TEST_F(DocViewTest, IdleTimeAsksTheDocumentForTheStatusIndicator)
{
    CNoteDoc* pDoc = NewNote();
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_text = "42 frames";
    app.OnIdle(0);
    EXPECT_EQ(pMainFrame->PaneText(ID_TEST_INDICATOR), "42 frames");

    // With no document nobody answers: the indicator is disabled and blank.
    pDoc->OnCloseDocument();
    app.OnIdle(0);
    EXPECT_EQ(pMainFrame->PaneText(ID_TEST_INDICATOR), "");
}

TEST_F(DocViewTest, CapsIndicatorFollowsTheLockKey)
{
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    const BYTE saved = keys[VK_CAPITAL];
    for (const bool on : {true, false}) {
        keys[VK_CAPITAL] = on ? 1 : 0;
        SetKeyboardState(keys);
        app.OnIdle(0);
        EXPECT_EQ(pMainFrame->PaneText(ID_INDICATOR_CAPS), on ? "CAP" : "");
    }
    keys[VK_CAPITAL] = saved;
    SetKeyboardState(keys);
}

TEST_F(DocViewTest, OpeningAMenuDisablesCommandsWithoutHandler)
{
    ASSERT_NE(NewNote(), nullptr);
    HMENU hEdit = GetSubMenu(pTemplate->m_hMenuShared, 1);
    pMainFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hEdit), MAKELPARAM(1, FALSE));
    EXPECT_FALSE(GetMenuState(hEdit, ID_TEST_DOCUMENT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(hEdit, ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DocViewTest, MessageStringShowsTheCommandPromptInTheStatusBar)
{
    pMainFrame->SendMessage(WM_SETMESSAGESTRING, ID_FILE_OPEN);
    EXPECT_EQ(pMainFrame->PaneText(ID_SEPARATOR), "Open an existing document");
    pMainFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(pMainFrame->PaneText(ID_SEPARATOR), "Ready");
}

} // namespace
