// The application's message loop, message boxes, prompt strings and the command line.
#include <gtest/gtest.h>

#include "../windows/RecordingApp.h"

#include "classlib/app/CommandLineInfo.h"
#include "classlib/windows/Wnd.h"

namespace {

const UINT kThreadMessage = WM_APP + 20;

class CLoopApp : public CRecordingApp
{
public:
    void OnThreadMessage(WPARAM wParam, LPARAM) { received.push_back(static_cast<int>(wParam)); }
    BOOL OnIdle(LONG lCount) override
    {
        ++idleCalls;
        return CRecordingApp::OnIdle(lCount);
    }
    std::vector<int> received;
    int idleCalls = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoopApp, CRecordingApp)
    ON_THREAD_MESSAGE(kThreadMessage, OnThreadMessage)
END_MESSAGE_MAP()

// Counts the idle updates a window receives; the first one ends the loop.
class CIdleWatcher : public CWnd
{
public:
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        if (++updates == 1)
            PostQuitMessage(3);
        return 0;
    }
    int updates = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleWatcher, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

TEST(MessageLoop, DispatchesThreadMessagesUpdatesWhenIdleAndEndsWithTheQuitCode)
{
    CLoopApp app;
    CIdleWatcher mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0));
    mainWnd.ShowWindow(SW_SHOWNA);
    app.m_pMainWnd = &mainWnd;
    PumpPendingMessages();

    PostThreadMessageA(GetCurrentThreadId(), kThreadMessage, 11, 0);
    PostThreadMessageA(GetCurrentThreadId(), kThreadMessage, 12, 0);
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.received, (std::vector<int>{11, 12}));
    EXPECT_GE(app.idleCalls, 1);
    EXPECT_EQ(mainWnd.updates, 1);
    app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}

// Repaints itself at every idle update, as a toolbar whose command update
// touches its buttons does; a timer ends the loop.
class CRepaintingWatcher : public CWnd
{
public:
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        Invalidate();
        return 0;
    }
    LRESULT OnTimerTick(WPARAM, LPARAM)
    {
        PostQuitMessage(0);
        return 0;
    }
    int updates = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRepaintingWatcher, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_MESSAGE(WM_TIMER, OnTimerTick)
END_MESSAGE_MAP()

// The paint that an idle update causes does not start idle work again, or an
// idle program would never rest.
TEST(MessageLoop, APaintCausedByIdleWorkDoesNotRestartIt)
{
    CLoopApp app;
    CRepaintingWatcher mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0));
    mainWnd.ShowWindow(SW_SHOWNA);
    app.m_pMainWnd = &mainWnd;
    PumpPendingMessages();
    mainWnd.updates = 0;
    ASSERT_NE(::SetTimer(mainWnd.m_hWnd, 1, 300, nullptr), 0u);
    EXPECT_EQ(app.Run(), 0);
    ::KillTimer(mainWnd.m_hWnd, 1);
    EXPECT_GE(mainWnd.updates, 1);
    EXPECT_LE(mainWnd.updates, 3);
    app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}

TEST(MessageBoxes, AllGoThroughTheApplication)
{
    CRecordingApp app;
    app.answers = {IDYES};
    EXPECT_EQ(AfxMessageBox("Really?", MB_YESNO), IDYES);
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
    EXPECT_EQ(app.messages, (std::vector<std::string>{"Really?", "Failed to open document."}));
}

TEST(FrameworkStrings, FormatReplacesThePlaceholders)
{
    CRecordingApp app;
    CString text;
    AfxFormatString1(text, AFX_IDP_ASK_TO_SAVE, "take 1.wav");
    EXPECT_STREQ(text, "Save changes to take 1.wav?");
    AfxFormatString1(text, AFX_IDS_UNTITLED, "ignored");
    EXPECT_STREQ(text, "Untitled");
    // A value holding "%2" stays as it is.
    AfxFormatString2(text, AFX_IDP_PARSE_INT_RANGE, "%2", "9");
    EXPECT_STREQ(text, "Please enter an integer between %2 and 9.");
}

TEST(CommandLine, ArgumentsChooseTheShellCommand)
{
    struct Case
    {
        std::vector<const char*> args; // flags without their marker
        std::vector<bool> flags;
        int command;
        const char* fileName;
    };
    const Case cases[] = {
        {{}, {}, CCommandLineInfo::FileNew, ""},
        {{"song.wav"}, {false}, CCommandLineInfo::FileOpen, "song.wav"},
        {{"p", "song.wav"}, {true, false}, CCommandLineInfo::FilePrint, "song.wav"},
        {{"Embedding"}, {true}, CCommandLineInfo::FileNew, ""},
        {{"song.wav", "other.wav"}, {false, false}, CCommandLineInfo::FileOpen, "song.wav"},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        for (size_t i = 0; i < c.args.size(); ++i)
            info.ParseParam(c.args[i], c.flags[i], i + 1 == c.args.size());
        EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.command) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_STREQ(info.m_strFileName, c.fileName);
    }
}

} // namespace
