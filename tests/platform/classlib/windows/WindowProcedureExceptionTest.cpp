// No exception leaves a window procedure: it is reported and the message
// answered as failed, and the window goes on working.
#include <gtest/gtest.h>

#include "RecordingApp.h"

#include "classlib/windows/Wnd.h"

#include <stdexcept>

namespace {

const UINT kThrowFileError = WM_APP + 1;
const UINT kThrowStd = WM_APP + 2;
const UINT kThrowOther = WM_APP + 3;
const UINT kThrowUserError = WM_APP + 4;
const UINT kEcho = WM_APP + 5;

class CThrowingWnd : public CWnd
{
public:
    BOOL m_bFailCreate = FALSE;

    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (m_bFailCreate)
            AfxThrowMemoryException();
        return CWnd::OnCreate(lpcs);
    }
    LRESULT OnThrowFileError(WPARAM, LPARAM) { AfxThrowFileException(CFileException::fileNotFound, 2, "C:\\missing.wav"); }
    LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("standard failure"); }
    LRESULT OnThrowOther(WPARAM, LPARAM) { throw 42; }
    LRESULT OnThrowUserError(WPARAM, LPARAM) { AfxThrowUserException(); }
    LRESULT OnEcho(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(kThrowFileError, OnThrowFileError)
    ON_MESSAGE(kThrowStd, OnThrowStd)
    ON_MESSAGE(kThrowOther, OnThrowOther)
    ON_MESSAGE(kThrowUserError, OnThrowUserError)
    ON_MESSAGE(kEcho, OnEcho)
END_MESSAGE_MAP()

TEST(WindowProcedureException, EachKindIsReportedOnceAndTheWindowKeepsWorking)
{
    CRecordingApp app;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "thrower", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));

    EXPECT_EQ(wnd.SendMessage(kThrowFileError), 0);
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_NE(app.messages[0].find("missing.wav"), std::string::npos) << app.messages[0];

    wnd.SendMessage(kThrowStd);
    ASSERT_EQ(app.messages.size(), 2u);
    EXPECT_NE(app.messages[1].find("standard failure"), std::string::npos) << app.messages[1];

    wnd.SendMessage(kThrowOther);
    EXPECT_EQ(app.messages.size(), 3u);

    // The user was told already: no second message.
    wnd.SendMessage(kThrowUserError);
    EXPECT_EQ(app.messages.size(), 3u);

    EXPECT_EQ(wnd.SendMessage(kEcho, 17), 17);
    wnd.DestroyWindow();
}

TEST(WindowProcedureException, FailingCreateHandlerFailsTheCreation)
{
    CRecordingApp app;
    CThrowingWnd wnd;
    wnd.m_bFailCreate = TRUE;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "thrower", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(app.messages.size(), 1u);
}

} // namespace
