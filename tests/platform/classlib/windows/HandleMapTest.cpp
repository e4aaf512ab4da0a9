// Window objects: permanent ones belong to their owners, temporary ones are
// made on demand and end at idle time; subclassing routes a foreign window's
// messages through the object.
#include <gtest/gtest.h>

#include "RecordingApp.h"

#include "classlib/windows/Wnd.h"

namespace {

HWND CreatePlainWindow()
{
    return CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

class CTextWatcher : public CWnd
{
public:
    LRESULT OnSetTextMessage(WPARAM, LPARAM lParam)
    {
        lastText = reinterpret_cast<LPCSTR>(lParam);
        return Default();
    }
    std::string lastText;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTextWatcher, CWnd)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
END_MESSAGE_MAP()

TEST(HandleMap, ForeignWindowGetsATemporaryObjectUntilIdle)
{
    CRecordingApp app;
    HWND hWnd = CreatePlainWindow();
    ASSERT_NE(hWnd, nullptr);

    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    CWnd* pTemporary = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemporary, nullptr);
    EXPECT_EQ(pTemporary->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemporary);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Idle time frees temporary objects; the window itself stays.
    app.OnIdle(1);
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    DestroyWindow(hWnd);
}

TEST(HandleMap, AttachedObjectIsPermanentUntilDetached)
{
    CRecordingApp app;
    HWND hWnd = CreatePlainWindow();
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
    EXPECT_FALSE(wnd.Attach(hWnd)); // one window per object

    EXPECT_EQ(wnd.Detach(), hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_NE(CWnd::FromHandle(hWnd), &wnd);
    DestroyWindow(hWnd);
}

TEST(HandleMap, SubclassedWindowRoutesThroughTheObjectAndEndsWithIt)
{
    CRecordingApp app;
    HWND hWnd = CreatePlainWindow();
    {
        CTextWatcher watcher;
        ASSERT_TRUE(watcher.SubclassWindow(hWnd));
        SetWindowTextA(hWnd, "through the map");
        EXPECT_EQ(watcher.lastText, "through the map");
        char text[64] = {};
        GetWindowTextA(hWnd, text, sizeof text);
        EXPECT_STREQ(text, "through the map"); // the original procedure still ran
    }
    // The object's end destroys its window instead of leaving it pointing at freed memory.
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST(HandleMap, WindowCreatedByAnObjectIsAttachedBeforeItsFirstMessage)
{
    CRecordingApp app;
    CTextWatcher watcher;
    ASSERT_TRUE(watcher.CreateEx(0, nullptr, "initial", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(CWnd::FromHandlePermanent(watcher.m_hWnd), &watcher);
    HWND hWnd = watcher.m_hWnd;
    watcher.DestroyWindow();
    EXPECT_EQ(watcher.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

} // namespace

namespace {

TEST(WindowClass, EqualSettingsShareOneRegisteredClass)
{
    CRecordingApp app;
    HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    const std::string first = AfxRegisterWndClass(CS_DBLCLKS, arrow, face);
    const std::string second = AfxRegisterWndClass(CS_DBLCLKS, arrow, face);
    const std::string other = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, arrow, face);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);

    WNDCLASSA registered = {};
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), first.c_str(), &registered));
    EXPECT_EQ(registered.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(registered.hCursor, arrow);
    EXPECT_EQ(registered.hbrBackground, face);
}

} // namespace
