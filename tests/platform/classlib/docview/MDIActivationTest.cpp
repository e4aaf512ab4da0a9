// MDI children: activation decides the active document, the main frame's
// title and menu; the last child closing brings the main menu back.
#include "DocViewFixture.h"

namespace {

TEST_F(DocViewTest, ActivatingAChildMakesItsDocumentActive)
{
    CNoteDoc* pFirst = NewNote();
    CNoteDoc* pSecond = NewNote();
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(pMainFrame->MDIGetActive(), FrameOf(pSecond));

    FrameOf(pFirst)->MDIActivate();
    EXPECT_EQ(pMainFrame->MDIGetActive(), FrameOf(pFirst));
    EXPECT_EQ(pMainFrame->GetActiveDocument(), pFirst);
    EXPECT_EQ(pMainFrame->GetActiveFrame(), FrameOf(pFirst));
    EXPECT_EQ(MainTitle(), "Test App - Note1");
    EXPECT_EQ(GetMenu(pMainFrame->m_hWnd), pTemplate->m_hMenuShared);

    char childTitle[64] = {};
    GetWindowTextA(FrameOf(pSecond)->m_hWnd, childTitle, sizeof childTitle);
    EXPECT_STREQ(childTitle, "Note2");
}

TEST_F(DocViewTest, SecondWindowOfADocumentNumbersBothFrames)
{
    CNoteDoc* pDoc = NewNote();
    ASSERT_NE(pDoc, nullptr);
    pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);

    std::vector<std::string> titles;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
        char title[64] = {};
        GetWindowTextA(pDoc->GetNextView(pos)->GetParentFrame()->m_hWnd, title, sizeof title);
        titles.emplace_back(title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Note1:1", "Note1:2"}));
}

TEST_F(DocViewTest, ClosingTheLastChildRestoresTheMainMenuAndTitle)
{
    CNoteDoc* pDoc = NewNote();
    ASSERT_NE(pDoc, nullptr);
    FrameOf(pDoc)->SendMessage(WM_CLOSE);
    PumpPendingMessages();
    EXPECT_EQ(pMainFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    EXPECT_EQ(GetMenu(pMainFrame->m_hWnd), pMainFrame->m_hMenuDefault);
    EXPECT_EQ(MainTitle(), "Test App");
}

TEST(FrameTitle, DocumentNameJoinsTheFrameTitleByStyle)
{
    CRecordingApp app;
    struct Case
    {
        DWORD style;
        int window;
        const char* document;
        const char* expected;
    };
    const Case cases[] = {
        {FWS_ADDTOTITLE, 0, "song.wav", "App - song.wav"},
        {FWS_ADDTOTITLE | FWS_PREFIXTITLE, 0, "song.wav", "song.wav - App"},
        {FWS_ADDTOTITLE, 2, "song.wav", "App - song.wav:2"},
        {FWS_ADDTOTITLE, 0, nullptr, "App"},
    };
    for (const Case& c : cases) {
        auto* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, "App", WS_OVERLAPPEDWINDOW | c.style));
        pFrame->m_nWindow = c.window;
        pFrame->UpdateFrameTitleForDocument(c.document);
        char title[64] = {};
        GetWindowTextA(pFrame->m_hWnd, title, sizeof title);
        EXPECT_STREQ(title, c.expected);
        pFrame->DestroyWindow();
    }
}

} // namespace
